#pragma once
/// \file
/// The temporary folder of one run of the program, inside the system's: converted copies and
/// other temporary files go there, so two runs at once never meet on one name, and what a
/// killed run left behind is removed by the next start.

#include <string>

namespace tavrinel {

class RunTempFolder {
public:
    /// The prefix of the run folders' names inside the system's temporary folder.
    static constexpr const char* kPrefix = "tavrinel-run-";

    /// Removes the run folders of `systemTemp` that no living run holds, then makes this run's
    /// and holds it. When none can be made, `Path` is `systemTemp` itself.
    explicit RunTempFolder(const std::string& systemTemp);
    /// Removes the folder with whatever it still holds.
    ~RunTempFolder();
    RunTempFolder(const RunTempFolder&) = delete;
    RunTempFolder& operator=(const RunTempFolder&) = delete;

    /// The folder, with a trailing slash.
    const std::string& Path() const { return path_; }

private:
    /// Makes and locks a new run folder; false when it cannot.
    bool Make(const std::string& systemTemp);

    std::string path_;
    /// The open folder whose lock marks it as held; -1 when `Path` is the system's folder.
    int fd_ = -1;
};

} // namespace tavrinel
