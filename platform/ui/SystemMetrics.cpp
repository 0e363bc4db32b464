/*
 * Maps each metric index to a theme constant or to the current display's screen size, which is
 * read afresh on every call.
 */
#include "platform/ui/SystemMetrics.h"

#include "platform/ui/Display.h"
#include "platform/ui/Theme.h"

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
        return CurrentDisplay().ScreenSize().cx;
    case SM_CYSCREEN:
        return CurrentDisplay().ScreenSize().cy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
        // Bar thickness and arrow length share one value, so arrows are square.
        return Theme::ScrollBarWidth;
    case SM_CYCAPTION:
        return Theme::CaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return Theme::BorderWidth;
    // SM_CXFIXEDFRAME and SM_CXSIZEFRAME equal labels here; adding them as cases would not
    // compile.
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME:
        return Theme::FrameWidth;
    case SM_CXICON:
    case SM_CYICON:
        return Theme::IconSize;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return Theme::EdgeWidth;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return Theme::SmallIconSize;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return Theme::CheckBoxSize;
    default:
        return 0;
    }
}
