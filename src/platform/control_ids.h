// Every window, control and menu item the program addresses, by the name it
// carries in the layouts. The logic names controls only through these ids; the
// toolkit (Win32 or the test fakes) maps them to real objects.
#pragma once

#include <string_view>

namespace sorvane {

// One list, expanded into the enum and into the name table.
#define SORVANE_CONTROLS(X) \
    /* The start window and what lies outside its pages. */ \
    X(MainWindow) \
    X(高级选择夹1) \
    X(编辑框_代码转换) \
    X(标签_热键) \
    X(菜单) \
    X(置顶) \
    X(快捷键设置) \
    X(开机自动运行) \
    X(关于本软件) \
    X(退出程序) \
    /* Page 0, 百度. */ \
    X(百度_网页) X(百度_新闻) X(百度_贴吧) X(百度_知道) X(百度_百科) X(百度_MP3) X(百度_图片) X(百度_视频) \
    X(组合框_百度) X(编辑框_百度) X(按钮_百度一下) \
    /* Page 1, Google. */ \
    X(Google_网页) X(Google_图片) X(Google_地图) X(Google_资讯) X(Google_视频) X(Google_音乐) \
    X(组合框_Google) X(编辑框_Google) X(按钮_Google搜索) \
    X(分组框1) X(Google_所有网页) X(Google_中文网页) X(Google_简体中文网页) X(Google_中国的网页) \
    X(按钮_手气不错) \
    /* Page 2, 雅虎. */ \
    X(雅虎_网页) X(雅虎_生活服务) X(雅虎_黄页) X(雅虎_资讯) X(雅虎_音乐) X(雅虎_图片) \
    X(组合框_雅虎) X(编辑框_雅虎) X(按钮_雅虎) \
    /* Page 3, 有道. */ \
    X(有道_网页) X(有道_图片) X(有道_热闻) X(有道_音乐) X(有道_购物) X(有道_海量词典) \
    X(组合框_有道) X(编辑框_有道) X(按钮_有道) \
    /* Page 4, 搜搜. */ \
    X(搜搜_网页) X(搜搜_图片) X(搜搜_音乐) X(搜搜_搜吧) X(搜搜_问问) X(搜搜_博客) \
    X(组合框_搜搜) X(编辑框_搜搜) X(按钮_搜搜) \
    /* Page 5, 搜狗. */ \
    X(搜狗_网页) X(搜狗_新闻) X(搜狗_音乐) X(搜狗_图片) X(搜狗_视频) X(搜狗_地图) X(搜狗_说吧) \
    X(组合框_搜狗) X(编辑框_搜狗) X(按钮_搜狗) \
    /* Page 6, 狗狗. */ \
    X(狗狗_网页) X(狗狗_全部) X(狗狗_影视) X(狗狗_在线播放) X(狗狗_音乐) X(狗狗_图片) X(狗狗_书籍) \
    X(组合框_狗狗) X(编辑框_狗狗) X(按钮_狗狗) \
    /* The hotkey settings window. */ \
    X(HotkeySettingsWindow) \
    X(组合框1) \
    X(标签1) \
    X(组合框2) \
    X(确定) \
    X(复原) \
    /* The about window. */ \
    X(AboutWindow)

enum class ControlId : int {
    none = 0,
#define SORVANE_CONTROL_ENUM(name) name,
    SORVANE_CONTROLS(SORVANE_CONTROL_ENUM)
#undef SORVANE_CONTROL_ENUM
    count_
};

// The layout name of a control ("编辑框_百度"), for diagnostics and test messages.
std::string_view control_name(ControlId id);

}  // namespace sorvane
