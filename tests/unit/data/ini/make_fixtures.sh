#!/bin/sh
# Writes the Setup.ini fixtures in code page 936 from the UTF-8 text below.
# Run from this folder; the outputs are committed beside it.
set -eu

gbk() { iconv -f UTF-8 -t GBK; }
crlf() { sed 's/$/\r/'; }

# As Windows leaves it: CRLF, a hand-written comment, a blank line between
# sections and a section of another tool.
windows_text() {
    crlf <<'TEXT'
; Sorvane 的设置，请勿手工修改
[快捷键设置]
功能键=4
键代码=87

[操作]
是否置顶=假

[其他工具]
键代码=99
备注 = 保留这一行
TEXT
}
windows_text | gbk > windows_crlf.ini

# The same file saved by Notepad as "UTF-8" (with its byte order mark),
# "Unicode" and "Unicode big endian".
{ printf '\357\273\277'; windows_text; } > utf8_mark.ini
{ printf '\377\376'; windows_text | iconv -f UTF-8 -t UTF-16LE; } > utf16le.ini
{ printf '\376\377'; windows_text | iconv -f UTF-8 -t UTF-16BE; } > utf16be.ini

# Edited on a Unix machine: LF only, no hotkey section yet.
gbk > unix_lf.ini <<'TEXT'
[操作]
是否置顶=真
TEXT

# The last line has no line break.
printf '[快捷键设置]\r\n功能键=1' | gbk > no_final_newline.ini

# A value cut in the middle of a character, and stray bytes in a comment.
{
    printf '[操作]\r\n' | gbk
    printf '是否置顶=' | gbk; printf '\325\r\n'
    printf '; \377\200\r\n'
    printf '[快捷键设置]\r\n功能键=2\r\n' | gbk
} > invalid_gbk.ini

# 乤 and 丄 differ only in a trail byte that reads as "a" and "A".
crlf <<'TEXT' | gbk > trail_letter.ini
[快捷键设置]
乤=错
丄=对
TEXT
