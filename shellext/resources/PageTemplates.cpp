// The dialog templates of the Properties page. Both are empty: the page's frame gets its content
// when it initialises, and the content (CMainDlg) makes its controls itself, at pixel rectangles
// from the sheet's size.
#include "shellext/resources/DialogTemplates.h"

extern const DLGTEMPLATE kPropPageTemplate = {0, 0,       200, 250,           DS_SETFONT | WS_CHILD | WS_CAPTION,
                                              0, nullptr, 8,   "MS Shell Dlg"};

extern const DLGTEMPLATE kMainDlgTemplate = {0, 0,       260, 260,           DS_SETFONT | DS_CONTROL | WS_CHILD,
                                             0, nullptr, 8,   "MS Shell Dlg"};
