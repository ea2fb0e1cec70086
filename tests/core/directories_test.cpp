/*
 * Tests the helpers that choose the program's folders and window geometry, plus RandomSource.
 * StartDirectory and ProgramDirectory get plain strings and a fake installation built under a
 * fresh temporary folder, with a ProgramEnvironment filled in by hand. ScaleFactor and
 * ScaledWindowRect are checked from tables of cases. RandomSource is compared draw by draw against
 * std::mt19937_64, including skips and reseeding.
 */
#include "core/directories.h"

#include "core/random_source.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vorlane {
namespace {

TEST(StartDirectoryTest, DropsTrailingSlashes) {
    // Any run of trailing slashes is dropped, so a root made only of slashes becomes empty, just
    // like an empty input.
    const std::pair<const char*, const char*> cases[] = {
        {"/", ""},
        {"//", ""},
        {"/home/ann", "/home/ann"},
        {"/home/ann/", "/home/ann"},
        {"/home/ann//", "/home/ann"},
        {"", ""},
    };
    for (const auto& [cwd, expected] : cases)
        EXPECT_EQ(StartDirectory(cwd), expected) << cwd;
}

// Reads a whole file as bytes; a missing file gives an empty string because the unopened stream
// supplies nothing.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Creates missing parent folders first, so the fake installation can be laid out one file at a
// time.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A fake installation: <root>/prefix/bin/vorlane98 and <root>/prefix/share/vorlane98, plus a
// home folder. Nothing of the real environment is used.
class ProgramDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the XXXXXX in place and creates the folder, so every test gets its own
        // root.
        std::string pattern = (fs::temp_directory_path() / "dirs_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        m_bin = m_root + "/prefix/bin";
        m_share = m_root + "/prefix/share/vorlane98";
        m_exe = m_bin + "/vorlane98";
        fs::create_directories(m_bin);
        // Creates an empty file at the executable's path inside bin, where the build-tree checks
        // look.
        WriteBytes(m_exe, "");
        // Home lies inside the root but is not created, so tests can check whether
        // ProgramDirectory made it.
        m_env.Home = m_root + "/home";
    }
    void TearDown() override {
        // Restores owner write on bin, which the read-only test removes, so remove_all can delete
        // what is inside.
        fs::permissions(m_bin, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_root);
    }

    // Lays out prefix/share/vorlane98 with both shipped data files, the bad list and a help page
    // in a subfolder; the user-folder test expects all of them to be copied.
    void Install() {
        WriteBytes(m_share + "/VLFLAY.DAT", "shapes");
        WriteBytes(m_share + "/VLFPAGE.DAT", "pages");
        WriteBytes(m_share + "/BADLIST.TXT", "bad");
        WriteBytes(m_share + "/help/index.html", "help");
    }

    std::string m_root, m_bin, m_share, m_exe;
    ProgramEnvironment m_env;
};

TEST_F(ProgramDirectoryTest, EnvironmentVariableWins) {
    Install();
    // A shipped file beside the executable would otherwise select bin; the variable still wins,
    // its trailing slash is dropped, and no home folder is made.
    WriteBytes(m_bin + "/VLFLAY.DAT", "");
    m_env.VorlaneProgramDir = m_root + "/chosen/";
    EXPECT_EQ(ProgramDirectory(m_exe, m_env), m_root + "/chosen");
    EXPECT_FALSE(fs::exists(m_env.Home));
}

TEST_F(ProgramDirectoryTest, BuildTreeUsesTheExecutablesFolder) {
    Install();
    // Either shipped data file alone beside the executable is enough to pick bin, even with an
    // installation present.
    for (const char* shipped : {"VLFLAY.DAT", "VLFPAGE.DAT"}) {
        fs::remove(m_bin + "/VLFLAY.DAT");
        fs::remove(m_bin + "/VLFPAGE.DAT");
        WriteBytes(m_bin + "/" + shipped, "");
        EXPECT_EQ(ProgramDirectory(m_exe, m_env), m_bin) << shipped;
    }
    EXPECT_FALSE(fs::exists(m_env.Home));
}

TEST_F(ProgramDirectoryTest, InstalledProgramGetsAUserFolderWithCopies) {
    Install();
    const std::string user = m_env.Home + "/.local/share/vorlane98";
    // A file the user already has is kept, while the missing ones, the nested help page included,
    // are copied from the share folder.
    WriteBytes(user + "/VLFLAY.DAT", "the user's own shapes");

    EXPECT_EQ(ProgramDirectory(m_exe, m_env), user);
    EXPECT_EQ(ReadBytes(user + "/VLFLAY.DAT"), "the user's own shapes");
    EXPECT_EQ(ReadBytes(user + "/VLFPAGE.DAT"), "pages");
    EXPECT_EQ(ReadBytes(user + "/BADLIST.TXT"), "bad");
    EXPECT_EQ(ReadBytes(user + "/help/index.html"), "help");

    // XDG_DATA_HOME, when absolute, replaces ~/.local/share; a relative one does not count.
    m_env.XdgDataHome = m_root + "/data";
    EXPECT_EQ(ProgramDirectory(m_exe, m_env), m_root + "/data/vorlane98");
    // The folder under XDG_DATA_HOME starts empty, so it receives a fresh copy of the shipped
    // shapes file.
    EXPECT_EQ(ReadBytes(m_root + "/data/vorlane98/VLFLAY.DAT"), "shapes");
    m_env.XdgDataHome = "relative/data";
    EXPECT_EQ(ProgramDirectory(m_exe, m_env), user);
}

TEST_F(ProgramDirectoryTest, ReadOnlyExecutableFolderCountsAsInstalled) {
    if (geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root";
    Install();
    WriteBytes(m_bin + "/VLFLAY.DAT", "");
    // Without write permission on bin, the installed user folder is chosen even though a shipped
    // file sits beside the executable.
    fs::permissions(m_bin, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(ProgramDirectory(m_exe, m_env), m_env.Home + "/.local/share/vorlane98");
}

TEST_F(ProgramDirectoryTest, WithoutShippedFilesOrInstallationTheExecutablesFolder) {
    // With no shipped files and no share folder, bin is the fallback; an executable at the root
    // gives the empty string, as StartDirectory does for a lone slash.
    EXPECT_EQ(ProgramDirectory(m_exe, m_env), m_bin);
    EXPECT_EQ(ProgramDirectory("/vorlane98", m_env), "");
}

TEST(ScaleFactorTest, WindowSizeNeedsAScreenThatLarge) {
    struct Case {
        int windowSize, width, height;
        double factor;
    };
    // The factor is the requested size over 640 (800 gives 1.25, 1024 gives 1.6, 1280 gives 2.0),
    // used only when the screen reaches 800x600, 1024x768 or 1280x1024 in turn; any other size,
    // such as 700 or 0, stays at 1.
    const Case cases[] = {
        {640, 640, 480, 1.0},    {800, 800, 600, 1.25},   {800, 799, 600, 1.0},
        {800, 800, 599, 1.0},    {1024, 1024, 768, 1.6},  {1024, 800, 600, 1.0},
        {1024, 1024, 767, 1.0},  {1280, 1280, 1024, 2.0}, {1280, 1280, 960, 1.0},
        {1280, 1920, 1080, 2.0}, {700, 1920, 1080, 1.0},  {0, 1920, 1080, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleFactor(c.windowSize, c.width, c.height), c.factor)
            << c.windowSize << " on " << c.width << "x" << c.height;
}

TEST(ScaledWindowRectTest, ScalesByWholeHundredthsAndCentres) {
    struct Case {
        int w, h;
        double factor;
        int screenW, screenH;
        WindowRect expected;
    };
    // Example: 400x300 at 1.25 becomes 500x375, placed at ((1024 - 500) / 2, (768 - 375) / 2),
    // which is (262, 196) once the half pixel is dropped.
    const Case cases[] = {
        {400, 300, 1.25, 1024, 768, {262, 196, 500, 375}},
        {400, 300, 1.0, 1024, 768, {312, 234, 400, 300}},
        {333, 101, 1.6, 1280, 1024, {373, 431, 533, 162}}, // 532.8 and 161.6 round
        {400, 300, 2.0, 1280, 1024, {240, 212, 800, 600}},
        {100, 100, 1.259, 800, 600, {337, 237, 125, 125}}, // only whole hundredths count
        {701, 501, 1.0, 640, 480, {-30, -10, 701, 501}},   // halves toward zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaledWindowRect(c.w, c.h, c.factor, c.screenW, c.screenH), c.expected)
            << c.w << "x" << c.h << " at " << c.factor;
}

TEST(RandomSourceTest, SameSeedSameNumbersWithinRange) {
    // Draws 2000 numbers below n, enough to pass several refills of the generator state.
    auto draw = [](RandomSource& r, std::int32_t n) {
        std::vector<std::int32_t> values;
        for (int i = 0; i < 2000; ++i)
            values.push_back(r.Random(n));
        return values;
    };
    RandomSource a(42), b(42), c(43);
    const std::vector<std::int32_t> first = draw(a, 26);
    EXPECT_EQ(first, draw(b, 26));
    // A different seed must give a different sequence, and reseeding restarts the same one.
    EXPECT_NE(first, draw(c, 26));
    a.Reseed(42);
    EXPECT_EQ(draw(a, 26), first);

    for (std::int32_t n : {1, 2, 7, 26, 1000, 2147483647}) {
        std::set<std::int32_t> seen;
        for (std::int32_t v : draw(a, n)) {
            ASSERT_GE(v, 0) << n;
            ASSERT_LT(v, n) << n;
            seen.insert(v);
        }
        // 2000 draws should hit every value of a small range, which catches a generator stuck on
        // part of it.
        if (n <= 26) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(n)) << n;
        }
    }
    // A range of zero or below gives 0 rather than failing.
    EXPECT_EQ(a.Random(0), 0);
    EXPECT_EQ(a.Random(-5), 0);
    RandomSource clock = RandomSource::FromClock();
    // The clock seed varies between runs, so only the range of the draw can be checked.
    EXPECT_LT(clock.Random(10), 10);
}

// The generator is the standard 64-bit Mersenne Twister: the same seed gives the numbers
// std::mt19937_64 gives, past several state refills, for draws, skips and reseeding alike.
TEST(RandomSourceTest, DrawsTheStandardMersenneTwisterNumbers) {
    // Includes 5489, the standard generator's default seed, along with zero and the all-ones value
    // at the ends of the seed range.
    for (std::uint64_t seed : {0ULL, 5489ULL, 42ULL, 0xFFFFFFFFFFFFFFFFULL}) {
        RandomSource mine(seed);
        std::mt19937_64 standard(seed);
        for (int i = 0; i < 2000; ++i) {
            const std::int32_t n = 1 + i % 37;
            if (i % 3 == 0) {
                // One Skip moves the source on by exactly one output, matched here by one
                // discarded call of the standard generator.
                mine.Skip(n);
                standard();
            } else {
                // Each draw must be the standard output reduced by a plain remainder modulo n.
                ASSERT_EQ(mine.Random(n), static_cast<std::int32_t>(standard() % n))
                    << "seed " << seed << ", draw " << i;
            }
        }
        // Skipping many draws at once moves on exactly as skipping them one by one, over
        // refills and with skips that draw nothing among them.
        RandomSource many = mine, one = mine;
        std::vector<std::int32_t> ranges;
        for (int i = 0; i < 700; ++i)
            ranges.push_back(i >= 300 && i % 50 == 7 ? 0 : 1 + i % 31);
        // Splitting the skips into calls of 300 and 400 shows SkipMany carries its position across
        // calls.
        many.SkipMany(ranges.data(), 300);
        many.SkipMany(ranges.data() + 300, 400);
        for (std::int32_t range : ranges)
            one.Skip(range);
        EXPECT_EQ(many.Random(1000000), one.Random(1000000));
        // Reseeding must restart from exactly the state the standard generator gets from the same
        // seed.
        mine.Reseed(seed + 1);
        standard.seed(seed + 1);
        EXPECT_EQ(mine.Random(1000000), static_cast<std::int32_t>(standard() % 1000000));
    }
}

} // namespace
} // namespace vorlane
