#include "cli/cli_session.h"

#include "config/settings.h"
#include "platform/error.h"

namespace tavrinel::cli {

std::unique_ptr<Session> LoadSession(const Options& options, Ui& ui, const Folders& folders) {
    auto session = std::make_unique<Session>(ui, folders);
    if (options.settingsFile.empty())
        ReadSettings(*session, SettingsReadPath(*session));
    else if (!ReadSettings(*session, options.settingsFile))
        throw SilentAbort();
    return session;
}

} // namespace tavrinel::cli
