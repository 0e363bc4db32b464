#include "platform/ui/Input.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowTable.h"

using namespace WindowSystem;

namespace {

// The punctuation keys of a US keyboard: the character without and with Shift.
struct PunctuationKey
{
    int key;
    char plain;
    char shifted;
};

constexpr PunctuationKey kPunctuation[] = {
    {VK_OEM_1, ';', ':'},      {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
    {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},    {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'},     {VK_OEM_6, ']', '}'},    {VK_OEM_7, '\'', '"'},
};

constexpr char kShiftedDigits[] = ")!@#$%^&*(";

// The character a key types with the modifiers held; 0 for none.
WPARAM CharacterOf(int key, bool shift, bool control)
{
    if (key >= 'A' && key <= 'Z') {
        if (control)
            return static_cast<WPARAM>(key - 'A' + 1);
        return static_cast<WPARAM>(shift ? key : key - 'A' + 'a');
    }
    if (control)
        return 0;
    if (key >= '0' && key <= '9')
        return static_cast<WPARAM>(shift ? kShiftedDigits[key - '0'] : key);
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9)
        return static_cast<WPARAM>('0' + key - VK_NUMPAD0);
    switch (key) {
    case VK_SPACE:
        return ' ';
    case VK_RETURN:
        return '\r';
    case VK_TAB:
        return '\t';
    case VK_BACK:
        return 0x08;
    case VK_ESCAPE:
        return 0x1B;
    default:
        break;
    }
    for (const PunctuationKey& each : kPunctuation) {
        if (each.key == key)
            return static_cast<WPARAM>(static_cast<unsigned char>(shift ? each.shifted : each.plain));
    }
    return 0;
}

} // namespace

int KeyOfCharacter(char character)
{
    if (character >= 'a' && character <= 'z')
        return character - 'a' + 'A';
    if ((character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9'))
        return character;
    if (character == ' ')
        return VK_SPACE;
    for (int digit = 0; digit < 10; ++digit) {
        if (kShiftedDigits[digit] == character)
            return '0' + digit;
    }
    for (const PunctuationKey& each : kPunctuation) {
        if (each.plain == character || each.shifted == character)
            return each.key;
    }
    return 0;
}

BOOL TranslateMessage(const MSG* msg)
{
    if (msg == nullptr || msg->message != WM_KEYDOWN)
        return FALSE;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const WPARAM character = CharacterOf(static_cast<int>(msg->wParam), shift, control);
    if (character == 0)
        return FALSE;
    Lock lock = LockTable();
    Window* window = FindLocked(msg->hwnd);
    if (window == nullptr)
        return FALSE;
    ThreadState* thread = ThreadLocked(window->thread);
    if (thread == nullptr)
        return FALSE;
    PostFrontLocked(*thread, MSG{msg->hwnd, WM_CHAR, character, msg->lParam, 0, {}});
    return TRUE;
}
