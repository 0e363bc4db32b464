// tessarel-shell: does with a shell extension module what Explorer does, so that it can be used
// and tested without a desktop. See Usage() for the verbs.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/com/ClassFactory.h"
#include "platform/com/DropDataObject.h"
#include "platform/shell/IContextMenu.h"
#include "platform/shell/IShellExtInit.h"
#include "platform/shell/IShellPropSheetExt.h"
#include "platform/ui/Display.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/script/ScriptControls.h"
#include "platform/ui/script/ScriptTargets.h"
#include "platform/ui/script/UiScript.h"
#include "platform/win32/Registry.h"
#include "shellext/host/HostDialogs.h"
#include "shellext/host/LiveDisplay.h"
#include "shellext/host/MenuText.h"
#include "shellext/host/PageText.h"
#include "shellext/host/ShellModule.h"

namespace {

// Exit codes.
constexpr int kExitSuccess = 0;
constexpr int kExitFailed = 1;      // the module answered a failure, or a path is no file
// Also the answer when the menu lacks a command given by its text, when the script file cannot be
// opened, and when a display asked for with --display live does not open.
constexpr int kExitUsage = 2;       // the command line is wrong
constexpr int kExitNoModule = 3;    // no handler registered, or the module does not load
constexpr int kExitStillLocked = 4; // DllCanUnloadNow did not let the module unload

// With --items capped at 64 these ids run from 0xF000 to 0xF03F, above the default last id 0x7FFF,
// so they do not meet the handler's unless --last is raised into that range.
constexpr UINT kHostItemFirstId = 0xF000; // ids of the items the host puts in the menu itself

void Usage()
{
    // The text is a printf format: a percent sign added to it must be doubled, and its one
    // conversion takes the registry path.
    std::fprintf(stderr,
                 "usage: tessarel-shell <verb> [options] ...\n"
                 "  register [--hklm-read-only] <module>\n"
                 "      registers the module (its DllRegisterServer)\n"
                 "  unregister [--hklm-read-only] <module>\n"
                 "      unregisters it (its DllUnregisterServer)\n"
                 "  menu [menu options] <file>...\n"
                 "      prints the context menu that the registered handler gives for the files\n"
                 "  run [menu options] [dialog options] [--text-verb] <command> <file>...\n"
                 "      runs a command of the handler on the files; <command> is its offset from the\n"
                 "      first id (0 to 6) or its menu texts joined by '>', such as\n"
                 "      \"Export Exif/Iptc Info>XML\"; with --text-verb it goes to the handler as a verb\n"
                 "      given as text\n"
                 "  properties [--display offscreen|live] [--script <file>|-] [--tab <name>]\n"
                 "             [--snapshot <png>] [--create-thumbnails] [--no-undo] <file>...\n"
                 "      shows the Properties sheet of the files with the handler's pages; prints the\n"
                 "      page as text, or, with --script, runs the UI script (- for standard input)\n"
                 "      against the sheet; --tab first chooses the page's tab of that name;\n"
                 "      --snapshot writes a picture of the sheet at the end; the page's edit command\n"
                 "      gives a file without an Exif thumbnail one with --create-thumbnails, and with\n"
                 "      --no-undo puts no copy of a replaced file in the Trash; on a desktop (DISPLAY or\n"
                 "      WAYLAND_DISPLAY) without --script and --snapshot the sheet is shown in a window\n"
                 "      and used with mouse and keyboard until it is closed\n"
                 "menu options:\n"
                 "  --index <n>   position at which the handler inserts its items (default 0)\n"
                 "  --first <id>  first command id the handler may use (default 1)\n"
                 "  --last <id>   last command id it may use (default 32767)\n"
                 "  --flags <n>   the CMF_* flags (default 0; 1 is CMF_DEFAULTONLY)\n"
                 "  --items <n>   items the menu holds before the handler's (default 0)\n"
                 "  --other-window <file>  before the command runs, another object of the handler\n"
                 "                takes a selection of its own (this file; repeat the option for more),\n"
                 "                as the handler of another shell window does\n"
                 "  --display offscreen|live  where the windows go: live shows the sheet, the message\n"
                 "                boxes and the open dialog in desktop windows (the default of\n"
                 "                properties on a desktop); offscreen keeps them in memory, printing the\n"
                 "                page and the message boxes (the default otherwise)\n"
                 "dialog options (the open dialog is cancelled without them):\n"
                 "  --open <path>          answers it with path\n"
                 "  --open-with <command>  answers it with the first line that the command prints\n"
                 "                         (/bin/sh runs it); no output or a failing exit cancels\n"
                 "  --hklm-read-only       HKEY_LOCAL_MACHINE may not be written, as for a user\n"
                 "                         without the right\n"
                 "The registry is the file %s\n"
                 "($TESSAREL_REGISTRY, else $XDG_CONFIG_HOME/tessarel/registry.txt, else\n"
                 "~/.config/tessarel/registry.txt).\n",
                 RegStandInFilePath().c_str());
}

// Base 0 lets the prefix choose the base, so "16", "0x10" and "020" each give 16. Text left after
// the digits ("12x") and a value above UINT_MAX (4294967296) are refused; number keeps its old
// value then.
bool ParseNumber(const std::string& text, UINT& number)
{
    // strtoull would accept "-1" and wrap it round, and an empty text could pass the end check
    // below as 0.
    if (text.empty() || text[0] == '-' || text[0] == '+')
        return false;
    // strtoull does not reset errno on success, so a value left by an earlier call would refuse a
    // good number.
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || value > UINT_MAX)
        return false;
    number = static_cast<UINT>(value);
    return true;
}

// A path as the shell hands it over: full, the current folder before a relative one.
std::string FullPath(const std::string& path)
{
    // The path is not normalised and need not exist: in the folder /tmp/x, "../a.jpg" becomes
    // "/tmp/x/../a.jpg". When getcwd fails, the path goes on as it was given.
    if (!path.empty() && path[0] == '/')
        return path;
    char folder[PATH_MAX];
    if (::getcwd(folder, sizeof folder) == nullptr)
        return path;
    return std::string(folder) + "/" + path;
}

// One record serves every verb. An option that the chosen verb does not read is accepted and has
// no effect, such as --hklm-read-only, which Registration alone reads.
struct Options
{
    UINT index = 0;
    UINT first = 1;
    UINT last = 0x7FFF;
    UINT flags = 0;
    UINT hostItems = 0;
    bool textVerb = false;
    bool hklmReadOnly = false;
    OpenDialogAnswer dialog;
    std::vector<std::string> otherWindow; // the selection of another window's object
    std::string script;                   // properties: the UI script ("-": standard input)
    std::string tab;                      // properties: the tab chosen first
    std::string snapshot;                 // properties: the picture written at the end
    bool createThumbnails = false;        // properties: the edit command makes missing thumbnails
    bool noUndo = false;                  // properties: replaced files do not go to the Trash
    std::string display;                  // "offscreen", "live", or empty for the verb's default
    // Borrowed from the unique_ptr in main, which outlives the session; null means off-screen.
    const CLiveDisplay* live = nullptr;   // the live display when the windows go there
    std::vector<std::string> arguments;
};

// Walks the arguments after the verb. An option takes its value by moving i on, so that the value
// is not read as an option itself. Options and plain arguments may be mixed. On false, options is
// left partly filled and must not be used.
bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // The bounds test comes first so that argv is not read past its last argument.
        auto number = [&](UINT& out) { return i + 1 < argc && ParseNumber(argv[++i], out); };
        if (arg == "--index") {
            if (!number(options.index))
                return false;
        } else if (arg == "--first") {
            if (!number(options.first))
                return false;
        } else if (arg == "--last") {
            if (!number(options.last))
                return false;
        } else if (arg == "--flags") {
            if (!number(options.flags))
                return false;
        } else if (arg == "--items") {
            if (!number(options.hostItems) || options.hostItems > 64)
                return false;
        } else if (arg == "--open" || arg == "--open-with") {
            if (i + 1 >= argc)
                return false;
            // --open and --open-with share this one slot, so the later of the two on the command
            // line wins.
            options.dialog.kind = arg == "--open" ? OpenDialogAnswer::Path : OpenDialogAnswer::Picker;
            options.dialog.text = argv[++i];
        } else if (arg == "--other-window") {
            if (i + 1 >= argc)
                return false;
            options.otherWindow.push_back(FullPath(argv[++i]));
        } else if (arg == "--display") {
            if (i + 1 >= argc || (std::strcmp(argv[i + 1], "offscreen") != 0 && std::strcmp(argv[i + 1], "live") != 0))
                return false;
            options.display = argv[++i];
        } else if (arg == "--script" || arg == "--tab" || arg == "--snapshot") {
            // An empty value is refused because an empty string in Options means that the option
            // was not given. A lone "-" passes, as --script needs it for standard input.
            if (i + 1 >= argc || argv[i + 1][0] == '\0')
                return false;
            std::string& value = arg == "--script" ? options.script : arg == "--tab" ? options.tab : options.snapshot;
            value = argv[++i];
        } else if (arg == "--create-thumbnails") {
            options.createThumbnails = true;
        } else if (arg == "--no-undo") {
            options.noUndo = true;
        } else if (arg == "--text-verb") {
            options.textVerb = true;
        } else if (arg == "--hklm-read-only") {
            options.hklmReadOnly = true;
        } else if (arg == "--") {
            // The rest is taken as it stands, which lets a file whose name begins with two dashes
            // be given.
            for (++i; i < argc; ++i)
                options.arguments.push_back(argv[i]);
        } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            // An unknown option is an error only with two dashes; "-" and "-x" count as plain
            // arguments.
            return false;
        } else {
            options.arguments.push_back(arg);
        }
    }
    return true;
}

// Loads the module from the path given, not from the registry, since it may not be registered yet.
// A module that stays locked is answered with kExitStillLocked even when the registration itself
// failed.
int Registration(const Options& options, bool registering)
{
    if (options.arguments.size() != 1) {
        Usage();
        return kExitUsage;
    }
    // Must come before the module's entry point runs, as its writes are what should meet the
    // refusal. Nothing here sets it back; the process ends after this verb.
    if (options.hklmReadOnly)
        RegStandInSetReadOnly(HKEY_LOCAL_MACHINE, true);
    // When realpath fails, the path goes to Load as typed, and Load's error is the one reported.
    char resolved[PATH_MAX];
    const std::string path =
        ::realpath(options.arguments[0].c_str(), resolved) != nullptr ? std::string(resolved) : options.arguments[0];
    CShellModule module;
    std::string error;
    if (!module.Load(path, error)) {
        std::fprintf(stderr, "tessarel-shell: %s\n", error.c_str());
        return kExitNoModule;
    }
    const HRESULT hr = registering ? module.RegisterServer() : module.UnregisterServer();
    std::printf("%s: 0x%08X\n", registering ? "register" : "unregister", static_cast<unsigned>(hr));
    // A module still in use answers S_FALSE, which is a success code, so the test is against S_OK
    // and not with FAILED.
    if (module.Unload() != S_OK) {
        std::fprintf(stderr, "tessarel-shell: the module does not let itself be unloaded\n");
        return kExitStillLocked;
    }
    return FAILED(hr) ? kExitFailed : kExitSuccess;
}

// A new object of the handler, initialised with the files. Null (the reason printed) when it
// cannot be made; *initialized gets Initialize's answer.
IShellExtInit* CreateInitializedObject(IClassFactory* factory, const std::vector<std::string>& files, const char* label,
                                       HRESULT& initialized)
{
    // The caller owns the returned reference and must release it even when initialized holds a
    // failure. When null is returned, initialized is left as it was, so callers test the pointer
    // first.
    IShellExtInit* object = nullptr;
    HRESULT hr = factory->CreateInstance(nullptr, IID_IShellExtInit, reinterpret_cast<void**>(&object));
    if (FAILED(hr)) {
        std::printf("create: 0x%08X\n", static_cast<unsigned>(hr));
        return nullptr;
    }
    IDataObject* selection = nullptr;
    // When the data object cannot be made, Initialize is skipped and this failure is printed and
    // handed back in its place.
    hr = CDropDataObject::Create(files, &selection);
    if (SUCCEEDED(hr)) {
        hr = object->Initialize(nullptr, selection, nullptr);
        selection->Release();
    }
    std::printf("%s: 0x%08X\n", label, static_cast<unsigned>(hr));
    initialized = hr;
    return object;
}

// Resolves the command of the command line to the verb that InvokeCommand takes; false when the
// menu has no such command.
bool CommandVerb(const Options& options, HMENU menu, const std::string& command, LPCSTR& verb)
{
    // The forms are tried in a fixed order: text verb, number, menu text. A number is not looked
    // up in the menu, so refusing an offset such as 7 is left to the handler. A menu text gives an
    // id, from which the first id is taken off: with --first 100, an item with id 103 becomes
    // offset 3.
    UINT offset = 0;
    UINT id = 0;
    verb = nullptr; // offset 0 is a null pointer
    // A text verb points at command's own characters, so command must live until InvokeCommand
    // returns. The limit of 0xFFFF in the other branches matters because MAKEINTRESOURCEA takes a
    // 16-bit value: 0x10001 would be cut to 1 and run another command.
    if (options.textVerb)
        verb = command.c_str();
    else if (ParseNumber(command, offset) && offset <= 0xFFFF)
        verb = MAKEINTRESOURCEA(static_cast<WORD>(offset));
    else if (FindMenuCommand(menu, command, id) && id >= options.first && id - options.first <= 0xFFFF)
        verb = MAKEINTRESOURCEA(static_cast<WORD>(id - options.first));
    else
        return false;
    return true;
}

// The handler's objects, from its class object to the invoked command; every reference is
// released before this returns.
int DriveHandler(const CShellModule& module, const ContextMenuHandler& handler, const Options& options,
                 const std::vector<std::string>& files, const std::string* command)
{
    // Keeps the shell's order: class object, object, Initialize, QueryContextMenu, InvokeCommand.
    // command is null for the menu verb, which prints the menu and runs nothing.
    IClassFactory* factory = nullptr;
    HRESULT hr = module.GetClassObject(handler.clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr)) {
        std::printf("class object: 0x%08X\n", static_cast<unsigned>(hr));
        return kExitFailed;
    }
    // If no object is made, hr keeps the success of the call above, which is why the steps below
    // test init as well as hr.
    IShellExtInit* init = CreateInitializedObject(factory, files, "initialize", hr);
    IContextMenu* contextMenu = nullptr;
    if (init != nullptr && FAILED(hr))
        std::fprintf(stderr, "tessarel-shell: the handler takes none of the files\n");
    if (init != nullptr && SUCCEEDED(hr))
        hr = init->QueryInterface(IID_IContextMenu, reinterpret_cast<void**>(&contextMenu));
    // A contextMenu that was obtained holds its own reference. After a failed Initialize this is
    // the host's last reference, and contextMenu, still null, ends the run below.
    if (init != nullptr)
        init->Release();
    if (contextMenu == nullptr) {
        factory->Release();
        return kExitFailed;
    }

    int status = kExitSuccess;
    const HMENU menu = CreatePopupMenu();
    // These items give --index something to count: with two of them, --index 1 asks the handler to
    // insert between them.
    for (UINT k = 0; k < options.hostItems; ++k) {
        const std::string text = "Host item " + std::to_string(k + 1);
        AppendMenuA(menu, MF_STRING, kHostItemFirstId + k, text.c_str());
    }
    // The answer is a success code that carries a count, so 16 claimed ids print as 0x00000010. It
    // is not tested: if nothing was inserted, a command given by its menu text is not found below,
    // while a numeric offset still goes to the handler.
    hr = contextMenu->QueryContextMenu(menu, options.index, options.first, options.last, options.flags);
    std::printf("query: 0x%08X\n", static_cast<unsigned>(hr));
    IShellExtInit* other = nullptr;
    // Made after the query and kept until the command has run, so that a second object with a
    // selection of its own exists while the first one works. Its result is printed but does not
    // change the exit code.
    if (!options.otherWindow.empty()) {
        HRESULT otherResult = S_OK;
        other = CreateInitializedObject(factory, options.otherWindow, "other window", otherResult);
    }
    factory->Release();

    LPCSTR verb = nullptr;
    if (command == nullptr) {
        std::printf("menu:\n");
        PrintMenu(menu);
    } else if (!CommandVerb(options, menu, *command, verb)) {
        std::fprintf(stderr, "tessarel-shell: the menu has no command \"%s\"\n", command->c_str());
        status = kExitUsage;
    } else {
        // The fields not set here are zero, the owner window among them.
        CMINVOKECOMMANDINFO info{};
        info.cbSize = sizeof info;
        info.lpVerb = verb;
        info.nShow = 1;
        hr = contextMenu->InvokeCommand(&info);
        std::printf("invoke: 0x%08X\n", static_cast<unsigned>(hr));
        // E_INVALIDARG is a failure too, so the exit code becomes kExitFailed, whereas a text that
        // the menu lacks gave kExitUsage above without reaching the handler.
        if (hr == E_INVALIDARG)
            std::fprintf(stderr, "tessarel-shell: the handler has no command \"%s\"\n", command->c_str());
        if (FAILED(hr))
            status = kExitFailed;
    }
    if (other != nullptr)
        other->Release();
    DestroyMenu(menu);
    contextMenu->Release();
    return status;
}

// Names, on standard error, each path that is missing or a folder: the handler takes files
// only. False when there is one. Every path still goes to the handler, as the shell's drop list
// holds whatever was selected.
bool AllFiles(const std::vector<std::string>& files)
{
    // The loop does not stop at the first problem, so one run names each bad path.
    bool all = true;
    for (const std::string& file : files) {
        struct stat st;
        const char* problem = nullptr;
        // ENOTDIR arises when a folder part of the path is really a file, as in "a.jpg/b", and is
        // worded like a missing file. Other errors, such as a denied permission, keep the system's
        // text. errno is read only after stat has failed.
        if (::stat(file.c_str(), &st) != 0)
            problem = errno == ENOENT || errno == ENOTDIR ? "no such file or folder" : std::strerror(errno);
        else if (S_ISDIR(st.st_mode))
            problem = "a folder, which the commands do not handle";
        if (problem != nullptr) {
            std::fprintf(stderr, "tessarel-shell: %s: %s\n", file.c_str(), problem);
            all = false;
        }
    }
    return all;
}

int MenuSession(const Options& options, bool running)
{
    // For run, argument 0 is the command and the files follow it, so a single argument is too few;
    // menu needs one file.
    const size_t firstFile = running ? 1 : 0;
    if (options.arguments.size() <= firstFile) {
        Usage();
        return kExitUsage;
    }
    std::vector<std::string> files;
    for (size_t i = firstFile; i < options.arguments.size(); ++i)
        files.push_back(FullPath(options.arguments[i]));
    const bool allFiles = AllFiles(files);

    ContextMenuHandler handler;
    std::string error;
    if (!FindContextMenuHandler(handler, error)) {
        std::fprintf(stderr, "tessarel-shell: %s\n", error.c_str());
        return kExitNoModule;
    }
    CShellModule module;
    if (!module.Load(handler.modulePath, error)) {
        std::fprintf(stderr, "tessarel-shell: %s: %s\n", handler.modulePath.c_str(), error.c_str());
        return kExitNoModule;
    }
    // Must be in place before the handler runs, as its message boxes and open dialog appear during
    // InvokeCommand.
    InstallHostDialogs(options.dialog, options.live);
    int status = DriveHandler(module, handler, options, files, running ? &options.arguments[0] : nullptr);
    // The handler may succeed on the files it kept although one path was missing, or a folder, or
    // the open dialog got an unusable answer; run then still counts as failed. Only a success is
    // replaced, so kExitUsage from an unknown command stays.
    if (running && (!allFiles || OpenDialogAnswerRefused()) && status == kExitSuccess)
        status = kExitFailed;
    RemoveHostDialogs();
    // DriveHandler has released its references by now, so an answer other than S_OK points to an
    // object or lock left in the module. It changes the exit code only when nothing failed before.
    const HRESULT unload = module.Unload();
    if (unload != S_OK) {
        std::fprintf(stderr,
                     "tessarel-shell: DllCanUnloadNow answers 0x%08X after every object was "
                     "released\n",
                     static_cast<unsigned>(unload));
        if (status == kExitSuccess)
            status = kExitStillLocked;
    }
    return status;
}

// The UI script's text of a tab's name: a quoted text with \" and \\.
std::string QuotedScriptText(const std::string& text)
{
    // A tab named A"B becomes "A\"B". A line break is written as a backslash and n, which keeps
    // the quoted text on one line of the script.
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return quoted + "\"";
}

// Takes what is waiting in the queue, as the sheet's loop does.
void PumpSheet(HWND sheet)
{
    // IsDialogMessageA handles the messages it accepts, so dispatching those as well would process
    // them twice. The loop returns once the queue is empty; it does not wait for more.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessageA(sheet, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

// Clicks the tab of that name on the live display, as --tab does off-screen through the script.
bool ChooseTabLive(HWND sheet, const std::string& name)
{
    // Work queued while the sheet was being shown runs first, so that the tab is looked for in an
    // up-to-date window.
    PumpSheet(sheet);
    UiScript::Target target;
    std::string reason;
    if (!UiScript::FindTarget(UiScript::ActiveScriptWindow(sheet), UiScript::Word{name, true}, target, reason, true)) {
        std::fprintf(stderr, "tessarel-shell: --tab: %s\n", reason.c_str());
        return false;
    }
    // A click may take several steps, with the queue emptied after each. A result that is neither
    // Done nor Failed leads to another step, and the limit of 100 ends a click that never
    // finishes.
    for (int step = 0; step < 100; ++step) {
        const UiScript::StepResult result = UiScript::ClickTarget(target, reason);
        PumpSheet(sheet);
        if (result == UiScript::StepResult::Done)
            return true;
        if (result == UiScript::StepResult::Failed)
            break;
    }
    std::fprintf(stderr, "tessarel-shell: --tab: %s\n", reason.c_str());
    return false;
}

// The sheet of the handler's pages for the files, as Explorer shows it: the object initialised
// with the files is asked for its pages, then released; the sheet is driven, pictured and closed.
int DriveSheet(const CShellModule& module, const ContextMenuHandler& handler, const Options& options,
               const std::vector<std::string>& files)
{
    IClassFactory* factory = nullptr;
    HRESULT hr = module.GetClassObject(handler.clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr)) {
        std::fprintf(stderr, "tessarel-shell: class object: 0x%08X\n", static_cast<unsigned>(hr));
        return kExitFailed;
    }
    IShellExtInit* init = nullptr;
    hr = factory->CreateInstance(nullptr, IID_IShellExtInit, reinterpret_cast<void**>(&init));
    factory->Release();
    if (FAILED(hr)) {
        std::fprintf(stderr, "tessarel-shell: create: 0x%08X\n", static_cast<unsigned>(hr));
        return kExitFailed;
    }
    IDataObject* selection = nullptr;
    hr = CDropDataObject::Create(files, &selection);
    if (SUCCEEDED(hr)) {
        hr = init->Initialize(nullptr, selection, nullptr);
        selection->Release();
    }
    IShellPropSheetExt* extension = nullptr;
    if (FAILED(hr))
        std::fprintf(stderr, "tessarel-shell: the handler takes none of the files (0x%08X)\n",
                     static_cast<unsigned>(hr));
    else
        hr = init->QueryInterface(IID_IShellPropSheetExt, reinterpret_cast<void**>(&extension));
    // After a failed Initialize, QueryInterface was not called, so extension is null and the
    // function ends after this release.
    init->Release();
    if (extension == nullptr)
        return kExitFailed;

    // Destroyed when this function returns, which is before the caller unloads the module that
    // holds the code of its pages.
    CPropertySheetHost sheet;
    hr = extension->AddPages(CPropertySheetHost::AddPage, sheet.AddPageParam());
    // The host's reference goes before the sheet is shown, so a page cannot count on the host to
    // keep the extension object alive.
    extension->Release();
    if (FAILED(hr)) {
        std::fprintf(stderr, "tessarel-shell: add pages: 0x%08X\n", static_cast<unsigned>(hr));
        return kExitFailed;
    }
    // The sheet is named after the first file: "/tmp/a.jpg" gives "a.jpg". files is not empty
    // here, as PropertiesSession refuses an empty list.
    const std::string name = files[0].substr(files[0].find_last_of('/') + 1);
    // AddPages can succeed without adding a page, so its result alone does not show that there is
    // a sheet to open.
    if (sheet.PageCount() == 0 || sheet.Show(name.c_str()) == nullptr) {
        std::fprintf(stderr, "tessarel-shell: the handler adds no page\n");
        return kExitFailed;
    }

    int status = kExitSuccess;
    // This branch returns, so a live sheet skips the script and snapshot steps below; OpenDisplay
    // has already refused those options with a live display.
    if (options.live != nullptr) {
        // The user works with the sheet until it is closed.
        if (!options.tab.empty() && !ChooseTabLive(sheet.Window(), options.tab))
            status = kExitFailed;
        if (status == kExitSuccess)
            sheet.Run();
        sheet.Close();
        return status;
    }
    if (!options.tab.empty()) {
        // The choice runs as a one-line script of its own, ahead of the user's, so a wrong tab
        // name stops the run before that script begins.
        std::istringstream choose("tab " + QuotedScriptText(options.tab) + "\n");
        if (RunUiScript(sheet.Window(), choose, "--tab", std::cout, std::cerr) != 0)
            status = kExitFailed;
    }
    if (status == kExitSuccess && !options.script.empty()) {
        std::ifstream file;
        if (options.script != "-") {
            file.open(options.script);
            if (!file) {
                std::fprintf(stderr, "tessarel-shell: %s: cannot be read\n", options.script.c_str());
                status = kExitUsage;
            }
        }
        std::istream& script = options.script == "-" ? std::cin : file;
        // Skipped when the file did not open. Otherwise the runner's answer becomes the exit code
        // as it is, unlike that of the tab choice, where any failure becomes kExitFailed.
        if (status == kExitSuccess)
            status = RunUiScript(sheet.Window(), script, options.script == "-" ? "(standard input)" : options.script,
                                 std::cout, std::cerr);
    } else if (status == kExitSuccess) {
        // What is pending (the page's first fill) runs before the page is read.
        sheet.Run();
        std::cout << PageText(sheet.Window());
    }
    std::cout.flush();
    // Reached after a failed script as well, so the picture then shows the state it stopped in. A
    // script may have closed the sheet; nothing is drawn then, and that is not counted as a
    // failure.
    if (!options.snapshot.empty() && IsWindow(sheet.Window()) &&
        !RenderWindowToPng(sheet.Window(), options.snapshot.c_str())) {
        std::fprintf(stderr, "tessarel-shell: %s: the snapshot was not written\n", options.snapshot.c_str());
        if (status == kExitSuccess)
            status = kExitFailed;
    }
    sheet.Close();
    return status;
}

int PropertiesSession(const Options& options)
{
    if (options.arguments.empty()) {
        Usage();
        return kExitUsage;
    }
    std::vector<std::string> files;
    for (const std::string& argument : options.arguments)
        files.push_back(FullPath(argument));
    // Named, but handed over all the same: a page shows what it can of them.
    AllFiles(files);

    ContextMenuHandler handler;
    std::string error;
    if (!FindPropertySheetHandler(handler, error)) {
        std::fprintf(stderr, "tessarel-shell: %s\n", error.c_str());
        return kExitNoModule;
    }
    CShellModule module;
    if (!module.Load(handler.modulePath, error)) {
        std::fprintf(stderr, "tessarel-shell: %s: %s\n", handler.modulePath.c_str(), error.c_str());
        return kExitNoModule;
    }
    // The module is asked only when one of the options was given, so a module without page options
    // still works otherwise. The second value is inverted: --no-undo passes false. This comes
    // before DriveSheet, so the options are set when the page is made.
    if ((options.createThumbnails || options.noUndo) &&
        !module.SetPageOptions(options.createThumbnails, !options.noUndo)) {
        std::fprintf(stderr, "tessarel-shell: %s takes neither --create-thumbnails nor --no-undo\n",
                     handler.modulePath.c_str());
        return kExitNoModule;
    }
    InstallHostDialogs(options.dialog, options.live);
    int status = DriveSheet(module, handler, options, files);
    // Taken away only after DriveSheet has returned, as a page may open a message box for as long
    // as its sheet is there.
    RemoveHostDialogs();
    const HRESULT unload = module.Unload();
    if (unload != S_OK) {
        std::fprintf(stderr, "tessarel-shell: DllCanUnloadNow answers 0x%08X after the sheet closed\n",
                     static_cast<unsigned>(unload));
        if (status == kExitSuccess)
            status = kExitStillLocked;
    }
    return status;
}

bool HasDesktop()
{
    // A variable that is set but empty counts as no desktop.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0')
            return true;
    }
    return false;
}

// Opens the live display when the verb's windows go there; answers -1 to go on, else the exit
// code. Asked for (--display live), it must open; chosen by default, the terminal takes over when
// it does not.
int OpenDisplay(const std::string& verb, Options& options, std::unique_ptr<CLiveDisplay>& live)
{
    // On a desktop, "properties a.jpg" opens a window, while "properties --snapshot p.png a.jpg"
    // stays off-screen without complaint. menu and run go live only when --display live asks for
    // it.
    const bool asked = options.display == "live";
    const bool wanted = asked || (options.display.empty() && verb == "properties" && options.script.empty() &&
                                  options.snapshot.empty() && HasDesktop());
    if (!wanted)
        return -1;
    // Met only when live was asked for, as the default above already needs both options to be
    // empty.
    if (!options.script.empty() || !options.snapshot.empty()) {
        std::fprintf(stderr, "tessarel-shell: --script and --snapshot use the off-screen display\n");
        return kExitUsage;
    }
    std::string error;
    live = CLiveDisplay::Open(error);
    if (live == nullptr) {
        std::fprintf(stderr, "tessarel-shell: %s%s\n", asked ? "--display live: " : "", error.c_str());
        // After a failed default, options.live is still null, so the verb goes on off-screen with
        // the reason printed.
        return asked ? kExitUsage : -1;
    }
    // live keeps the ownership and options only borrows. SetDisplay comes last, so the paths that
    // answer an exit code leave no display set for main to undo.
    options.live = live.get();
    SetDisplay(live->Display());
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    // A write past the file-size limit (ulimit -f) fails with EFBIG as any failed write does, so
    // that the command cleans up and says so, instead of the signal ending the host part way.
    // Caught rather than ignored: the programs the host starts get the signal's default again.
    struct sigaction sizeLimit = {};
    sizeLimit.sa_handler = [](int) {};
    sigemptyset(&sizeLimit.sa_mask);
    ::sigaction(SIGXFSZ, &sizeLimit, nullptr);
    if (argc < 2) {
        Usage();
        return kExitUsage;
    }
    const std::string verb = argv[1];
    Options options;
    // Parsed before the verb is looked at, so a malformed option is refused with any verb, before
    // a module is loaded or a display opened.
    if (!ParseOptions(argc, argv, options)) {
        Usage();
        return kExitUsage;
    }
    std::unique_ptr<CLiveDisplay> live;
    if (verb == "menu" || verb == "run" || verb == "properties") {
        const int refused = OpenDisplay(verb, options, live);
        if (refused >= 0)
            return refused;
    }
    // Stays kExitUsage for an unknown verb, whose branch below prints the usage text.
    int status = kExitUsage;
    if (verb == "register" || verb == "unregister")
        status = Registration(options, verb == "register");
    else if (verb == "menu" || verb == "run")
        status = MenuSession(options, verb == "run");
    else if (verb == "properties")
        status = PropertiesSession(options);
    else
        Usage();
    // live closes the display when main returns, so the platform must let go of it first.
    if (live != nullptr)
        SetDisplay(nullptr);
    std::fflush(stdout);
    return status;
}
