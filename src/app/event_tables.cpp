/*
 * Builds the event tables of the main, hotkey settings and about windows: each binding pairs a
 * control id and an event kind with a lambda that forwards to SearchPages, Shell or
 * HotkeySettings. Handlers that need the event's integers pass a[0] and a[1] on as they come,
 * without checking them. EventTable::dispatch runs only the first binding that matches both source
 * and event, so a second line for the same pair would never run, and an unbound pair makes
 * dispatch return false.
 */
#include "app/event_tables.h"

#include "search/search_pages.h"
#include "settings/hotkey_settings.h"
#include "shell/shell.h"

namespace sorvane {

using enum ControlId;
using enum EventKind;

// One line per binding. Nothing else of the window, its menu or its controls
// has a handler: the category radios (but Google's six), the language radios,
// the group box, the separators and the encoder's box stay unbound.
EventTable main_window_events(SearchPages& pages, Shell& shell, HotkeySettings& hotkey_settings) {
    // Every search page binds the same four events: hovering over its query box focuses it, a key
    // press hands the key code and modifier state to that page's Enter check, its button runs the
    // search, and a choice in its more list runs that list's selection. Only Google also binds the
    // lucky button and its six category radios, which show or hide the web options for the chosen
    // category. The tab control hands the page index of its page event to clear_page_query.
    return {
        {MainWindow, created, [&](auto&) { shell.initialise_main_window(); }},
        {MainWindow, may_close, [&](auto&) { shell.release_hotkey_on_close(); }},
        {MainWindow, tray_event, [&](auto& a) { shell.handle_tray_event(a[0]); }},
        {置顶, clicked, [&](auto&) { shell.toggle_always_on_top(); }},
        {快捷键设置, clicked, [&](auto&) { hotkey_settings.open_hotkey_settings(); }},
        {开机自动运行, clicked, [&](auto&) { shell.toggle_run_at_logon(); }},
        {关于本软件, clicked, [&](auto&) { shell.open_about_from_menu(); }},
        {退出程序, clicked, [&](auto&) { shell.confirm_exit(); }},
        {标签_热键, notification, [&](auto& a) { shell.toggle_main_window_on_hotkey(a[0], a[1]); }},
        {高级选择夹1, page_event, [&](auto& a) { pages.clear_page_query(a[0]); }},
        {高级选择夹1, right_button_down, [&](auto&) { shell.show_menu_from_tabs(); }},

        {编辑框_百度, mouse_moved, [&](auto&) { pages.focus_baidu_query(); }},
        {编辑框_百度, key_down, [&](auto& a) { pages.check_baidu_enter_key(a[0], a[1]); }},
        {按钮_百度一下, clicked, [&](auto&) { pages.run_baidu_search(); }},
        {组合框_百度, item_chosen, [&](auto&) { pages.select_baidu_more_item(); }},

        {编辑框_Google, mouse_moved, [&](auto&) { pages.focus_google_query(); }},
        {编辑框_Google, key_down, [&](auto& a) { pages.check_google_enter_key(a[0], a[1]); }},
        {按钮_Google搜索, clicked, [&](auto&) { pages.run_google_search(); }},
        {按钮_手气不错, clicked, [&](auto&) { pages.run_google_lucky_search(); }},
        {组合框_Google, item_chosen, [&](auto&) { pages.select_google_more_item(); }},
        {Google_网页, clicked, [&](auto&) { pages.show_google_web_options(); }},
        {Google_图片, clicked, [&](auto&) { pages.hide_google_web_options_for_images(); }},
        {Google_地图, clicked, [&](auto&) { pages.hide_google_web_options_for_maps(); }},
        {Google_资讯, clicked, [&](auto&) { pages.hide_google_web_options_for_news(); }},
        {Google_视频, clicked, [&](auto&) { pages.hide_google_web_options_for_video(); }},
        {Google_音乐, clicked, [&](auto&) { pages.hide_google_web_options_for_music(); }},

        {编辑框_雅虎, mouse_moved, [&](auto&) { pages.focus_yahoo_query(); }},
        {编辑框_雅虎, key_down, [&](auto& a) { pages.check_yahoo_enter_key(a[0], a[1]); }},
        {按钮_雅虎, clicked, [&](auto&) { pages.run_yahoo_search(); }},
        {组合框_雅虎, item_chosen, [&](auto&) { pages.select_yahoo_more_item(); }},

        {编辑框_有道, mouse_moved, [&](auto&) { pages.focus_youdao_query(); }},
        {编辑框_有道, key_down, [&](auto& a) { pages.check_youdao_enter_key(a[0], a[1]); }},
        {按钮_有道, clicked, [&](auto&) { pages.run_youdao_search(); }},
        {组合框_有道, item_chosen, [&](auto&) { pages.select_youdao_more_item(); }},

        {编辑框_搜搜, mouse_moved, [&](auto&) { pages.focus_soso_query(); }},
        {编辑框_搜搜, key_down, [&](auto& a) { pages.check_soso_enter_key(a[0], a[1]); }},
        {按钮_搜搜, clicked, [&](auto&) { pages.run_soso_search(); }},
        {组合框_搜搜, item_chosen, [&](auto&) { pages.select_soso_more_item(); }},

        {编辑框_搜狗, mouse_moved, [&](auto&) { pages.focus_sogou_query(); }},
        {编辑框_搜狗, key_down, [&](auto& a) { pages.check_sogou_enter_key(a[0], a[1]); }},
        {按钮_搜狗, clicked, [&](auto&) { pages.run_sogou_search(); }},
        {组合框_搜狗, item_chosen, [&](auto&) { pages.select_sogou_more_item(); }},

        {编辑框_狗狗, mouse_moved, [&](auto&) { pages.focus_gougou_query(); }},
        {编辑框_狗狗, key_down, [&](auto& a) { pages.check_gougou_enter_key(a[0], a[1]); }},
        {按钮_狗狗, clicked, [&](auto&) { pages.run_gougou_search(); }},
        {组合框_狗狗, item_chosen, [&](auto&) { pages.select_gougou_more_item(); }},
    };
}

// However the window closes, the stored always-on-top state comes back; the
// two buttons close it themselves after storing.
EventTable hotkey_settings_window_events(Shell& shell, HotkeySettings& hotkey_settings) {
    // Choosing in 组合框1 or 组合框2 has no binding here, so dispatch returns false for it and nothing
    // runs until one of the two buttons is clicked.
    return {
        {HotkeySettingsWindow, may_close, [&](auto&) { shell.reload_always_on_top(); }},
        {确定, clicked, [&](auto&) { hotkey_settings.save_hotkey_setting(); }},
        {复原, clicked, [&](auto&) { hotkey_settings.restore_default_hotkey(); }},
    };
}

// The about window's layout holds no controls, so a left click anywhere in it arrives with the
// window itself as source and opens the link.
EventTable about_window_events(Shell& shell) {
    return {
        {AboutWindow, created, [&](auto&) { shell.keep_about_window_on_top(); }},
        {AboutWindow, left_button_down, [&](auto&) { shell.open_about_link(); }},
    };
}

}  // namespace sorvane
