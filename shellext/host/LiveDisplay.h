// The live display as the host has it: loaded from its own library beside the host
// (shellext/live/LiveEntry.h) when the windows go to a desktop, so that the host's other
// commands never load GTK.
#pragma once

#include <memory>
#include <string>

class CDisplay;

class CLiveDisplay
{
public:
    // Loads the library and opens the display of the environment; null, with the reason in
    // error, when the library cannot be loaded or the display cannot be opened.
    static std::unique_ptr<CLiveDisplay> Open(std::string& error);
    // Closes the display; the library stays loaded (GTK is never unloaded).
    ~CLiveDisplay();
    CLiveDisplay(const CLiveDisplay&) = delete;
    CLiveDisplay& operator=(const CLiveDisplay&) = delete;

    CDisplay* Display() const { return m_display; }
    // Message boxes, beeps and the open dialog on the display.
    void InstallDialogs() const;

private:
    using InstallFunction = void (*)(CDisplay*);
    using CloseFunction = void (*)(CDisplay*);
    CLiveDisplay(CDisplay* display, InstallFunction install, CloseFunction close)
        : m_display(display), m_install(install), m_close(close)
    {
    }

    CDisplay* m_display;
    InstallFunction m_install;
    CloseFunction m_close;
};
