/*
 * Turns a GDK key value into a virtual key by trying four sources in turn: printable ASCII, the
 * keypad digits, F1 to F24, and a table for the rest. It keeps no state, so calls may come in any
 * order and from any thread.
 */
#include "platform/gtk/GtkKeys.h"

#include <gdk/gdkkeysyms.h>

#include "platform/ui/Input.h"
#include "platform/ui/VirtualKeys.h"

namespace {

// Several key values may share one virtual key: left and right Shift, Control and Alt merge, and
// so do Return and the keypad's Enter, so the side or the keypad can't be recovered from the
// result.
struct KeyPair
{
    unsigned keyval;
    int virtualKey;
};

// clang-format off
constexpr KeyPair kKeys[] = {
    {GDK_KEY_BackSpace, VK_BACK},       {GDK_KEY_Tab, VK_TAB},
    {GDK_KEY_ISO_Left_Tab, VK_TAB},     {GDK_KEY_Clear, VK_CLEAR},
    {GDK_KEY_Return, VK_RETURN},        {GDK_KEY_KP_Enter, VK_RETURN},
    {GDK_KEY_Shift_L, VK_SHIFT},        {GDK_KEY_Shift_R, VK_SHIFT},
    {GDK_KEY_Control_L, VK_CONTROL},    {GDK_KEY_Control_R, VK_CONTROL},
    {GDK_KEY_Alt_L, VK_MENU},           {GDK_KEY_Alt_R, VK_MENU},
    {GDK_KEY_Pause, VK_PAUSE},          {GDK_KEY_Caps_Lock, VK_CAPITAL},
    {GDK_KEY_Escape, VK_ESCAPE},        {GDK_KEY_KP_Space, VK_SPACE},
    {GDK_KEY_Page_Up, VK_PRIOR},        {GDK_KEY_KP_Page_Up, VK_PRIOR},
    {GDK_KEY_Page_Down, VK_NEXT},       {GDK_KEY_KP_Page_Down, VK_NEXT},
    {GDK_KEY_End, VK_END},              {GDK_KEY_KP_End, VK_END},
    {GDK_KEY_Home, VK_HOME},            {GDK_KEY_KP_Home, VK_HOME},
    {GDK_KEY_Left, VK_LEFT},            {GDK_KEY_KP_Left, VK_LEFT},
    {GDK_KEY_Up, VK_UP},                {GDK_KEY_KP_Up, VK_UP},
    {GDK_KEY_Right, VK_RIGHT},          {GDK_KEY_KP_Right, VK_RIGHT},
    {GDK_KEY_Down, VK_DOWN},            {GDK_KEY_KP_Down, VK_DOWN},
    {GDK_KEY_Select, VK_SELECT},        {GDK_KEY_Print, VK_SNAPSHOT},
    {GDK_KEY_Execute, VK_EXECUTE},      {GDK_KEY_Insert, VK_INSERT},
    {GDK_KEY_KP_Insert, VK_INSERT},     {GDK_KEY_Delete, VK_DELETE},
    {GDK_KEY_KP_Delete, VK_DELETE},     {GDK_KEY_Help, VK_HELP},
    {GDK_KEY_Super_L, VK_LWIN},         {GDK_KEY_Super_R, VK_RWIN},
    {GDK_KEY_Menu, VK_APPS},            {GDK_KEY_KP_Multiply, VK_MULTIPLY},
    {GDK_KEY_KP_Add, VK_ADD},           {GDK_KEY_KP_Separator, VK_SEPARATOR},
    {GDK_KEY_KP_Subtract, VK_SUBTRACT}, {GDK_KEY_KP_Decimal, VK_DECIMAL},
    {GDK_KEY_KP_Divide, VK_DIVIDE},     {GDK_KEY_Num_Lock, VK_NUMLOCK},
    {GDK_KEY_Scroll_Lock, VK_SCROLL},
};
// clang-format on

} // namespace

int VirtualKeyOfKeyval(unsigned keyval)
{
    // The key values of printable ASCII are its character codes.
    if (keyval >= GDK_KEY_space && keyval <= GDK_KEY_asciitilde)
        return KeyOfCharacter(static_cast<char>(keyval));
    // Both ranges run without gaps, so the distance from the first digit carries over:
    // GDK_KEY_KP_7 gives VK_NUMPAD0 + 7.
    if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9)
        return static_cast<int>(keyval - GDK_KEY_KP_0) + VK_NUMPAD0;
    // The same offset rule applies here: GDK_KEY_F5 is 4 past F1 and gives VK_F1 + 4, which is
    // VK_F5.
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F24)
        return static_cast<int>(keyval - GDK_KEY_F1) + VK_F1;
    // No key value occurs twice in the table, so the order of its rows doesn't affect the result.
    for (const KeyPair& pair : kKeys) {
        if (pair.keyval == keyval)
            return pair.virtualKey;
    }
    return 0;
}
