// Resource ids shared by the .rc file and the code that loads them.
#pragma once

#define IDI_SORVANE 1        // program icon: 256, 128, 96, 72, 64, 48, 32, 24 and 16 px, 32-bit
#define IDB_PAGE_ICONS 101   // page icon strip: eight 16 x 16 images side by side, 32-bit with alpha
#define IDB_CREDITS 102      // the about window's 400 x 300 picture
