// Inside the window system: the registrars of its own window classes (the dialog class and the
// controls). Each registers its class with RegisterSystemClass; EnsureSystemClasses
// (WindowTable.h) runs them all once, on first need. A new control adds its registrar here and
// to the table in SystemClasses.cpp.
#pragma once

namespace WindowSystem {

void RegisterDialogClass();         // "#32770"
void RegisterButtonClass();         // "Button"
void RegisterStaticClass();         // "Static"
void RegisterScrollBarClass();      // "ScrollBar" (the size box)
void RegisterEditClass();           // "Edit"
void RegisterTabControlClass();     // "SysTabControl32"
void RegisterUpDownClass();         // "msctls_updown32"
void RegisterListBoxClasses();      // "ListBox", and "ComboLBox" for the lists combo boxes drop
void RegisterComboBoxClass();       // "ComboBox"
void RegisterDateTimePickerClass(); // "SysDateTimePick32"
void RegisterMonthCalendarClass();  // "SysMonthCal32"

} // namespace WindowSystem
