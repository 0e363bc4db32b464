/*
 * Runs a fixed table of class registrars in order, once per process.
 */
#include "platform/ui/SystemClasses.h"

#include <mutex>

#include "platform/ui/WindowTable.h"

namespace WindowSystem {

namespace {

constexpr void (*kRegistrars[])() = {
    RegisterDialogClass,   RegisterButtonClass,         RegisterStaticClass,        RegisterScrollBarClass,
    RegisterEditClass,     RegisterTabControlClass,     RegisterUpDownClass,        RegisterListBoxClasses,
    RegisterComboBoxClass, RegisterDateTimePickerClass, RegisterMonthCalendarClass,
};

} // namespace

void EnsureSystemClasses()
{
    static std::once_flag once;
    // Threads arriving during the first run wait for it to finish, so a registrar must not call
    // EnsureSystemClasses itself: it would deadlock.
    std::call_once(once, [] {
        for (auto registrar : kRegistrars)
            registrar();
    });
}

} // namespace WindowSystem
