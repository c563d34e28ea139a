/*
 * Tests how the Tornix binding loads the board driver: each test names a library file with
 * OverrideLibraryPathForTests, calls LoadBoardDriver, and compares what EntryPoint, GetNumCards
 * and DriverLoaded report with the addresses the system loader gives for that same file. The
 * binding's state is process-wide, so the fixture resets it and the path override before and after
 * every test. Parameterised suites cover libraries lacking one entry point, files that cannot be
 * loaded, and the counts libraries answer. On Windows a further suite runs copies of the load
 * probe in fresh processes, with a TORNIX.dll planted in one directory, and compares the report
 * each prints.
 */
#include "tornix/Tornix.h"
#include "support/TornixTesting.h"

#include "EntryPointList.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#if !defined(NOMINMAX) // libstdc++ defines it for mingw-w64
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each list entry becomes its quoted name and a comma; the same macro is passed for both arguments
// of TORNIX_ENTRY_POINT_LIST, so the card-count entry and the other entries alike land in the
// vector in list order.
#define TORNIX_NAME_OF(name) #name,
const std::vector<std::string> DriverTableNames
    = {TORNIX_ENTRY_POINT_LIST(TORNIX_NAME_OF, TORNIX_NAME_OF)};
#undef TORNIX_NAME_OF

// A new directory under the system's temporary one.
fs::path MakeTempDirectory()
{
#if defined(_WIN32)
    // No mkdtemp here: numbered names are tried until one is new.
    const std::string stem = "tornix-test-" + std::to_string(GetCurrentProcessId()) + "-";
    // create_directory returns false for a name that already exists, so the number is raised and
    // tried again; it throws on any other failure, which ends the loop. The process id in the stem
    // keeps test processes that run at once from competing for the same names.
    for (unsigned number = 0;; ++number) {
        const fs::path candidate = fs::temp_directory_path() / (stem + std::to_string(number));
        if (fs::create_directory(candidate))
            return candidate;
    }
#else
    // mkdtemp overwrites the trailing XXXXXX in the string's own buffer, so on success pattern
    // already names the directory it created.
    std::string pattern = (fs::temp_directory_path() / "tornix-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary directory");
    return pattern;
#endif
}

// A fresh directory that is removed again with everything in it.
class TempDir
{
public:
    // Copying is deleted so that only one object removes the directory; remove_all also deletes
    // the files the tests copied or wrote into it.
    TempDir() : path_(MakeTempDirectory()) { }
    ~TempDir() { fs::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Works in another current directory and returns to the previous one.
class CurrentDirectoryScope
{
public:
    // previous_ is initialised before the body changes directory, so the destructor returns to
    // where the test was; the current directory belongs to the whole process.
    explicit CurrentDirectoryScope(const fs::path& directory) : previous_(fs::current_path())
    {
        fs::current_path(directory);
    }
    ~CurrentDirectoryScope() { fs::current_path(previous_); }
    CurrentDirectoryScope(const CurrentDirectoryScope&) = delete;
    CurrentDirectoryScope& operator=(const CurrentDirectoryScope&) = delete;

private:
    fs::path previous_;
};

// The address the already loaded stand-in at path exports under name, straight from the loader.
void* ExportOf(const char* path, const char* name)
{
#if defined(_WIN32)
    // A handle comes back only for a module already loaded in this process, so an address is
    // returned only when the binding really opened this file; otherwise the result is nullptr.
    HMODULE library = GetModuleHandleA(path); // adds no reference
    if (library == nullptr)
        return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(library, name));
#else
    // RTLD_NOLOAD opens nothing new: a library not already loaded yields nullptr.
    void* library = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr)
        return nullptr;
    void* address = dlsym(library, name);
    dlclose(library); // only drops the reference RTLD_NOLOAD added
    return address;
#endif
}

// The override is set before the load so that LoadBoardDriver opens path instead of the default
// name.
void LoadBoardDriverFrom(const std::string& path)
{
    Tornix::OverrideLibraryPathForTests(path);
    Tornix::LoadBoardDriver();
}

class TornixTest : public ::testing::Test
{
protected:
    void SetUp() override { Forget(); }
    void TearDown() override { Forget(); }

private:
    // Called from both SetUp and TearDown, so a test that stops at a failed ASSERT still leaves
    // the binding unloaded and the path override reset for the next test.
    static void Forget()
    {
        Tornix::ResetBoardDriverForTests();
        Tornix::OverrideLibraryPathForTests("");
    }
};

// EntryPoint(index) is read by position, so EntryPointNames must list the names in the same order
// as the header's entry point list.
TEST_F(TornixTest, EntryPointsAreLookedUpInTheDriverTableOrder)
{
    const std::vector<std::string> lookedUp(
        Tornix::EntryPointNames.begin(), Tornix::EntryPointNames.end());
    EXPECT_EQ(lookedUp, DriverTableNames);
}

TEST_F(TornixTest, NothingIsResolvedBeforeALoad)
{
    EXPECT_FALSE(Tornix::DriverLoaded());
    EXPECT_EQ(Tornix::GetNumCards(), nullptr);
    for (const char* name : Tornix::EntryPointNames)
        EXPECT_EQ(Tornix::EntryPoint(name), nullptr) << name;
}

// Both lookups, by index and by name, must return exactly the loader's own address for every name.
// The count of 2 is the one this library answers, as the card-count suite below also checks.
TEST_F(TornixTest, FullDriverResolvesEveryEntryPointToItsExport)
{
    LoadBoardDriverFrom(TORNIX_STANDIN_FULL);

    EXPECT_TRUE(Tornix::DriverLoaded());
    for (std::size_t index = 0; index < Tornix::EntryPointNames.size(); ++index) {
        const char* name = Tornix::EntryPointNames[index];
        void* exported = ExportOf(TORNIX_STANDIN_FULL, name);
        ASSERT_NE(exported, nullptr) << name;
        EXPECT_EQ(Tornix::EntryPoint(index), exported) << name;
        EXPECT_EQ(Tornix::EntryPoint(name), exported) << name;
    }
    ASSERT_NE(Tornix::GetNumCards(), nullptr);
    EXPECT_EQ(Tornix::GetNumCards()(), 2);
}

TEST_F(TornixTest, SecondLoadDoesNothingOnceLoaded)
{
    LoadBoardDriverFrom(TORNIX_STANDIN_FULL);
    // Another complete driver would change the count if it were loaded and looked up.
    LoadBoardDriverFrom(TORNIX_STANDIN_ZERO_CARDS);

    // DriverLoaded stays true and the count stays 2, so the ZERO_CARDS library was never looked
    // up; RelOutPortDWord still points into the first library.
    EXPECT_TRUE(Tornix::DriverLoaded());
    EXPECT_EQ(Tornix::GetNumCards()(), 2);
    EXPECT_EQ(
        Tornix::EntryPoint("RelOutPortDWord"), ExportOf(TORNIX_STANDIN_FULL, "RelOutPortDWord"));
}

// One row per library built without exactly the entry point named in missing; PrintTo lets gtest
// show the label instead of the struct's bytes.
struct PartialDriver
{
    const char* label;
    const char* path;
    const char* missing;
    friend void PrintTo(const PartialDriver& row, std::ostream* out) { *out << row.label; }
};

class TornixPartialDriverTest : public TornixTest,
                                public ::testing::WithParamInterface<PartialDriver>
{
};

TEST_P(TornixPartialDriverTest, FoundNamesAreUsableButTheDriverIsNotLoaded)
{
    const PartialDriver& driver = GetParam();
    LoadBoardDriverFrom(driver.path);

    // A library lacking one name leaves DriverLoaded false, yet every name it does export is still
    // resolved to the loader's address, and only the missing one stays null.
    EXPECT_FALSE(Tornix::DriverLoaded());
    for (const char* name : Tornix::EntryPointNames) {
        if (std::string_view(name) == driver.missing) {
            EXPECT_EQ(Tornix::EntryPoint(name), nullptr) << name;
        } else {
            void* exported = ExportOf(driver.path, name);
            ASSERT_NE(exported, nullptr) << name;
            EXPECT_EQ(Tornix::EntryPoint(name), exported) << name;
        }
    }
}

// The generator names each instance after its label, giving test names ending in
// /WithoutRelOutPortDWord and /WithoutGetNumCards.
INSTANTIATE_TEST_SUITE_P(Drivers, TornixPartialDriverTest,
    ::testing::Values(PartialDriver {"WithoutRelOutPortDWord", TORNIX_STANDIN_NO_RELOUTPORTDWORD,
                          "RelOutPortDWord"},
        PartialDriver {"WithoutGetNumCards", TORNIX_STANDIN_NO_GETNUMCARDS, "GetNumCards"}),
    [](const auto& info) { return std::string(info.param.label); });

// GetNumCards is callable after a partial load as long as that name itself was exported; here 2
// comes back though DriverLoaded is false.
TEST_F(TornixTest, DriverLackingOnlyAnotherNameStillCountsCards)
{
    LoadBoardDriverFrom(TORNIX_STANDIN_NO_RELOUTPORTDWORD);

    ASSERT_FALSE(Tornix::DriverLoaded());
    ASSERT_NE(Tornix::GetNumCards(), nullptr);
    EXPECT_EQ(Tornix::GetNumCards()(), 2);
}

// After a load that left DriverLoaded false, the next load is not skipped: the count 0 and the
// RelOutPortDWord address both come from the ZERO_CARDS library.
TEST_F(TornixTest, LaterLoadAfterPartialFailureLooksUpAgain)
{
    LoadBoardDriverFrom(TORNIX_STANDIN_NO_RELOUTPORTDWORD);
    LoadBoardDriverFrom(TORNIX_STANDIN_ZERO_CARDS);

    EXPECT_TRUE(Tornix::DriverLoaded());
    EXPECT_EQ(Tornix::GetNumCards()(), 0);
    EXPECT_EQ(Tornix::EntryPoint("RelOutPortDWord"),
        ExportOf(TORNIX_STANDIN_ZERO_CARDS, "RelOutPortDWord"));
}

TEST_F(TornixTest, FailedLoadKeepsTheEarlierReferences)
{
    TempDir dir;
    LoadBoardDriverFrom(TORNIX_STANDIN_NO_RELOUTPORTDWORD);
    // The file under dir was never created, so this load fails; the pointers from the earlier
    // partial load stay as they were, count 2 with RelOutPortDWord still null.
    LoadBoardDriverFrom((dir.Path() / TORNIX_DEFAULT_FILE_NAME).string());

    EXPECT_FALSE(Tornix::DriverLoaded());
    ASSERT_NE(Tornix::GetNumCards(), nullptr);
    EXPECT_EQ(Tornix::GetNumCards()(), 2);
    EXPECT_EQ(Tornix::EntryPoint("RelOutPortDWord"), nullptr);
}

struct UnloadableFile
{
    const char* label;
    std::optional<std::string> contents; // none: the file does not exist
    friend void PrintTo(const UnloadableFile& row, std::ostream* out) { *out << row.label; }
};

class TornixUnloadableTest : public TornixTest, public ::testing::WithParamInterface<UnloadableFile>
{
};

TEST_P(TornixUnloadableTest, LoadFailsQuietlyAndResolvesNothing)
{
    TempDir dir;
    const fs::path file = dir.Path() / TORNIX_DEFAULT_FILE_NAME;
    // The std::ofstream temporary is closed at the end of its statement, so the contents are on
    // disk before the load opens the file.
    if (GetParam().contents)
        std::ofstream(file) << *GetParam().contents;

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    LoadBoardDriverFrom(file.string());
    const std::string printed
        = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();

    // Both streams are captured so that any message the failed load writes, on either one, makes
    // printed non-empty.
    EXPECT_EQ(printed, "");
    EXPECT_FALSE(Tornix::DriverLoaded());
    for (const char* name : Tornix::EntryPointNames)
        EXPECT_EQ(Tornix::EntryPoint(name), nullptr) << name;
}

// A missing file and a text file under the default name: neither can be loaded.
INSTANTIATE_TEST_SUITE_P(Files, TornixUnloadableTest,
    ::testing::Values(UnloadableFile {"Missing", std::nullopt},
        UnloadableFile {"TextFile", "This is not a library.\n"}),
    [](const auto& info) { return std::string(info.param.label); });

#if !defined(_WIN32)
// On Windows the rule lies in the binding's own search flags, which this program replaces; the
// load probe's tests below run it.
TEST_F(TornixTest, DefaultNameIsNotLoadedFromTheCurrentDirectory)
{
    // The fixture left no override in place, so LoadBoardDriver opens the default name; a full
    // library copied under that name into the current directory must still not be picked up.
    TempDir dir;
    fs::copy_file(TORNIX_STANDIN_FULL, dir.Path() / TORNIX_DEFAULT_FILE_NAME);
    CurrentDirectoryScope inDir(dir.Path());

    Tornix::LoadBoardDriver();

    EXPECT_FALSE(Tornix::DriverLoaded());
    EXPECT_EQ(Tornix::GetNumCards(), nullptr);
}
#endif

// One row per library and the count its GetNumCards answers.
struct CardCount
{
    const char* label;
    const char* path;
    std::int32_t count;
    friend void PrintTo(const CardCount& row, std::ostream* out) { *out << row.label; }
};

class TornixCardCountTest : public TornixTest, public ::testing::WithParamInterface<CardCount>
{
};

TEST_P(TornixCardCountTest, GetNumCardsAnswersTheDriversCount)
{
    LoadBoardDriverFrom(GetParam().path);

    ASSERT_TRUE(Tornix::DriverLoaded());
    EXPECT_EQ(Tornix::GetNumCards()(), GetParam().count);
}

// The counts include 0, -1 and 0x7fffffff, the largest positive std::int32_t, each expected back
// unchanged.
INSTANTIATE_TEST_SUITE_P(Drivers, TornixCardCountTest,
    ::testing::Values(CardCount {"TwoCards", TORNIX_STANDIN_FULL, 2},
        CardCount {"NoCards", TORNIX_STANDIN_ZERO_CARDS, 0},
        CardCount {"Negative", TORNIX_STANDIN_NEGATIVE_COUNT, -1},
        CardCount {"Huge", TORNIX_STANDIN_HUGE_COUNT, 0x7fffffff}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TornixTest, UnknownEntryPointsAreRejected)
{
    // An index equal to size() is one past the last entry and throws std::out_of_range; the
    // lowercase "getnumcards" throws std::invalid_argument, so names are matched with their case.
    EXPECT_THROW(Tornix::EntryPoint(Tornix::EntryPointNames.size()), std::out_of_range);
    EXPECT_THROW(Tornix::EntryPoint("getnumcards"), std::invalid_argument);
}

#if defined(_WIN32)
// Where the binding's own search finds TORNIX.dll. Each case runs a copy of the load probe, a
// program with the binding's own library opening, in a fresh process: a process that has loaded
// a TORNIX.dll would be handed that one again whatever the search.

// Puts directory in front of PATH for the processes started meanwhile.
class PathPrefixScope
{
public:
    // previous_ is read before PATH changes, and the destructor writes it back. CreateProcessA
    // with a null environment gives the child this process's current environment, so the prefix
    // reaches programs started while the scope lives.
    explicit PathPrefixScope(const fs::path& directory) : previous_(PathVariable())
    {
        SetEnvironmentVariableA("PATH", (directory.string() + ";" + previous_).c_str());
    }
    ~PathPrefixScope() { SetEnvironmentVariableA("PATH", previous_.c_str()); }
    PathPrefixScope(const PathPrefixScope&) = delete;
    PathPrefixScope& operator=(const PathPrefixScope&) = delete;

private:
    static std::string PathVariable()
    {
        // With a zero size GetEnvironmentVariableA returns the length including the terminating
        // null; the second call returns the length without it, so resize drops that null. If PATH
        // is unset, both calls return 0 and the value is empty.
        std::string value(GetEnvironmentVariableA("PATH", nullptr, 0), '\0');
        value.resize(
            GetEnvironmentVariableA("PATH", value.data(), static_cast<DWORD>(value.size())));
        return value;
    }
    std::string previous_;
};

// Runs program in currentDirectory and returns what it wrote to its standard output, line ends
// as \n, once it has ended with exit code 0.
std::string RunProgram(const fs::path& program, const fs::path& currentDirectory)
{
    // Both pipe ends are created inheritable; the read end is then made non-inheritable so the
    // child holds only the write end.
    SECURITY_ATTRIBUTES inheritable {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0))
        throw std::runtime_error("cannot create a pipe");
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOA startup {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    // Standard output and standard error both go into the one pipe, so output holds everything the
    // program printed.
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process {};
    // The path is quoted so a directory with spaces stays one argument; CreateProcessA may write
    // into the command line buffer, hence a mutable string.
    std::string commandLine = "\"" + program.string() + "\"";
    const std::string directory = currentDirectory.string();
    const BOOL started = CreateProcessA(program.string().c_str(), commandLine.data(), nullptr,
        nullptr, TRUE, 0, nullptr, directory.c_str(), &startup, &process);
    // The parent's write end is closed right after starting the child; until every write end is
    // closed, ReadFile would never report the end of the pipe and the loop below would wait
    // forever.
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        throw std::runtime_error("cannot start " + program.string());
    }

    std::string output;
    char buffer[256];
    DWORD read = 0;
    // The pipe is drained before waiting for the process, so a child that fills the pipe's buffer
    // is not left blocked while the parent waits on it; the loop ends when ReadFile fails or reads
    // 0 bytes.
    while (ReadFile(readEnd, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        output.append(buffer, read);
    CloseHandle(readEnd);
    std::erase(output, '\r');
    WaitForSingleObject(process.hProcess, INFINITE);
    // exitCode starts at 1 so that a failed GetExitCodeProcess counts as a failed run.
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (exitCode != 0)
        throw std::runtime_error(program.string() + " ended with exit code "
            + std::to_string(exitCode) + " after printing: " + output);
    return output;
}

// What the load probe prints after a load that found the driver with count cards, or none.
std::string ProbeReport(std::optional<std::int32_t> count)
{
    // For example ProbeReport(2) is "DriverLoaded 1\nGetNumCards 2\nErrorModeKept 1\n", and
    // ProbeReport(std::nullopt) is "DriverLoaded 0\nGetNumCards unresolved\nErrorModeKept 1\n",
    // the lines the load probe prints.
    const std::string found = count ? "DriverLoaded 1\nGetNumCards " + std::to_string(*count)
                                    : "DriverLoaded 0\nGetNumCards unresolved";
    return found + "\nErrorModeKept 1\n";
}

// Nowhere has no directory; the test looks a place up in its directory map only for the other
// three.
enum class Place { Nowhere, ApplicationDirectory, CurrentDirectory, PathDirectory };

struct Planting
{
    const char* label;
    Place place; // where a TORNIX.dll lies
    bool damaged; // a text file, not the complete stand-in
    bool loaded; // whether the binding loads it from there
    friend void PrintTo(const Planting& row, std::ostream* out) { *out << row.label; }
};

class TornixSearchTest : public TornixTest, public ::testing::WithParamInterface<Planting>
{
};

TEST_P(TornixSearchTest, OnlyTheSafeDirectoriesSupplyTheDriver)
{
    const Planting& planting = GetParam();
    TempDir dir;
    const std::map<Place, fs::path> directories
        = {{Place::ApplicationDirectory, dir.Path() / "application"},
            {Place::CurrentDirectory, dir.Path() / "current"},
            {Place::PathDirectory, dir.Path() / "on-path"}};
    for (const auto& [place, directory] : directories)
        fs::create_directory(directory);
    // The probe is copied into the application directory so that directory becomes the probe's
    // own; the child's current directory and the PATH prefix are the other two places a TORNIX.dll
    // may be planted.
    const fs::path probe
        = directories.at(Place::ApplicationDirectory) / fs::path(TORNIX_LOAD_PROBE).filename();
    fs::copy_file(TORNIX_LOAD_PROBE, probe);
    if (planting.place != Place::Nowhere) {
        const fs::path planted = directories.at(planting.place) / TORNIX_DEFAULT_FILE_NAME;
        if (planting.damaged)
            std::ofstream(planted) << "This is not a library.\n";
        else
            fs::copy_file(TORNIX_STANDIN_FULL, planted);
    }

    // The scope must outlive RunProgram, because the child takes its environment when it starts.
    PathPrefixScope path(directories.at(Place::PathDirectory));
    const std::string report = RunProgram(probe, directories.at(Place::CurrentDirectory));

    // A row that loads expects count 2, the count of the complete library; every other row expects
    // the unresolved report.
    EXPECT_EQ(report, ProbeReport(planting.loaded ? std::optional(2) : std::nullopt));
}

// Only the complete library in the application directory is loaded; a text file there, or a
// complete library in the current or PATH directory, leaves the driver unresolved.
INSTANTIATE_TEST_SUITE_P(Places, TornixSearchTest,
    ::testing::Values(Planting {"Nowhere", Place::Nowhere, false, false},
        Planting {"ApplicationDirectory", Place::ApplicationDirectory, false, true},
        Planting {"DamagedInApplicationDirectory", Place::ApplicationDirectory, true, false},
        Planting {"CurrentDirectory", Place::CurrentDirectory, false, false},
        Planting {"PathDirectory", Place::PathDirectory, false, false}),
    [](const auto& info) { return std::string(info.param.label); });
#endif

} // namespace
