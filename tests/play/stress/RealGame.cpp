/*
 * Starts programs as processes of their own and reads the saves that they leave. RunGame turns its
 * arguments into a command line for RunProgram, which gathers the output in a temporary file and
 * answers each stop of the child until it ends. The two readers open copies, so that opening a
 * save leaves the original files as they were.
 */
#include "play/stress/RealGame.h"

#include "engine/loop/BuildInfo.h"
#include "kit/Files.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace Testing {

namespace fs = std::filesystem;

fs::path Beside(std::string_view name) {
    return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

fs::path ContentFolder() {
    return fs::canonical(fs::path(Engine::BuildInfo::SourceFolder()) / "content");
}

Ending RunProgram(std::vector<std::string> words, const std::vector<std::string>& environment,
                  const std::function<void()>& whileStopped) {
    const TemporaryFolder output;
    const fs::path printed = output.Path() / "printed";
    // With glibc, getenv finds the first of several equal names, so the caller's variables must
    // come before the inherited ones to win over them.
    std::vector<std::string> variables = environment;
    // Under the sanitizers, the libraries that the game loads do not free everything.
    variables.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    for (char** variable = environ; *variable; ++variable)
        if (!std::string_view(*variable).starts_with("ASAN_OPTIONS="))
            variables.emplace_back(*variable);
    // The list borrows the strings' buffers, so the strings must outlive the spawn; the null at
    // its end is how posix_spawn finds the end.
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (std::string& text : texts)
            list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in order: standard error is duplicated after the file is opened, so both
    // streams land in it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t program = 0;
    // The error comes back as the result, not in errno. The program is taken as a path, without a
    // search of PATH.
    const int failure =
        posix_spawn(&program, words[0].c_str(), &actions, nullptr, pointers(words).data(), pointers(variables).data());
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0)
        throw std::runtime_error(fmt::format("Cannot start {}: {}", words[0], std::strerror(failure)));

    Ending ending;
    // WUNTRACED makes waitpid return for a stop as well as for the end. A child that stops itself
    // twice passes through the loop twice, and its exit or death leaves the loop with the final
    // status.
    while (waitpid(program, &ending.status, WUNTRACED) == program && WIFSTOPPED(ending.status)) {
        if (whileStopped)
            whileStopped();
        // Also sent when the callback has killed the child: it is not yet reaped, so its number
        // still belongs to it, and the next waitpid reports the death.
        kill(program, SIGCONT);
    }
    ending.output = output.Read("printed");
    return ending;
}

Ending RunGame(const fs::path& save, int frames, const std::vector<std::string>& environment,
               const std::function<void()>& whileStopped, const RunOptions& options) {
    std::vector<std::string> words = {Beside("pavro"), "--seed",        "1",      "--frames", std::to_string(frames),
                                      "--content",     ContentFolder(), "--save", save};
    std::vector<std::string> variables = environment;
    if (options.inAWindow) {
        words.insert(words.end(), {"--size", "180x320"});
        variables.insert(variables.end(), {"SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=null"});
    } else {
        words.emplace_back("--headless");
    }
    if (!options.scene.empty())
        words.insert(words.end(), {"--scene", options.scene});
    return RunProgram(std::move(words), variables, whileStopped);
}

Engine::StoreEntries Saved(const fs::path& save) {
    const TemporaryFolder copy;
    // Committed entries may still lie only in SQLite's write-ahead log, so the save without its
    // "-wal" could look older than it is.
    for (const std::string ending : {"", "-wal"})
        if (fs::exists(save.string() + ending))
            fs::copy_file(save.string() + ending, copy.Path() / ("save.db" + ending));
    return Engine::OpenSaveFile(copy.Path() / "save.db")->Load();
}

Engine::StoreEntries SavedIn(const fs::path& folder) {
    const TemporaryFolder copy;
    // The "-shm" file is only an index of the log, which SQLite rebuilds when it opens the copy.
    for (const fs::directory_entry& file : fs::directory_iterator(folder))
        if (file.is_regular_file() && !file.path().string().ends_with("-shm"))
            fs::copy_file(file.path(), copy.Path() / file.path().filename());
    return Engine::OpenSaveFile(copy.Path() / "save.db")->Load();
}

}
