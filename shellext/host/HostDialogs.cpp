#include "shellext/host/HostDialogs.h"

#include <sys/wait.h>

#include <cstdio>

#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBeep.h"
#include "platform/ui/MessageBox.h"
#include "shellext/host/LiveDisplay.h"

namespace {

int ShowMessageBox(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    std::fputs(MessageBoxAsText(text, caption, type).c_str(), stdout);
    std::fflush(stdout);
    return MessageBoxDefaultAnswer(type);
}

// The first line the picker prints; false when it prints none or fails.
bool RunPicker(const std::string& command, std::string& path)
{
    std::fflush(stdout);
    FILE* output = ::popen(command.c_str(), "r");
    if (output == nullptr)
        return false;
    std::string text;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, output)) > 0)
        text.append(buffer, got);
    const int status = ::pclose(output);
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    path = text.substr(0, text.find('\n'));
    return !path.empty();
}

bool AnswerOpenDialog(const OpenDialogAnswer& answer, const OPENFILENAMEA& dialog,
                      std::string& path)
{
    std::printf("open dialog: ");
    const auto filters = FileDialogFilterPairs(dialog.lpstrFilter);
    for (size_t i = 0; i < filters.size(); ++i)
        std::printf("%s\"%s\" %s", i > 0 ? ", " : "", filters[i].first.c_str(),
                    filters[i].second.c_str());
    std::printf("; default extension %s; flags 0x%08X\n",
                dialog.lpstrDefExt != nullptr ? dialog.lpstrDefExt : "(none)",
                static_cast<unsigned>(dialog.Flags));
    bool confirmed = false;
    if (answer.kind == OpenDialogAnswer::Path) {
        path = answer.text;
        confirmed = true;
    } else if (answer.kind == OpenDialogAnswer::Picker) {
        confirmed = RunPicker(answer.text, path);
    }
    std::printf("  -> %s\n", confirmed ? path.c_str() : "cancelled");
    std::fflush(stdout);
    return confirmed;
}

} // namespace

void InstallHostDialogs(const OpenDialogAnswer& answer, const CLiveDisplay* live)
{
    if (live != nullptr) {
        live->InstallDialogs();
        if (answer.kind == OpenDialogAnswer::Cancel)
            return;
    } else {
        SetMessageBoxHandler(ShowMessageBox);
    }
    SetOpenFileNameHandler([answer](const OPENFILENAMEA& dialog, std::string& path) {
        return AnswerOpenDialog(answer, dialog, path);
    });
}

void RemoveHostDialogs()
{
    SetMessageBoxHandler(MessageBoxHandler());
    SetOpenFileNameHandler(OpenFileNameHandler());
    SetMessageBeepHandler(MessageBeepHandler());
}
