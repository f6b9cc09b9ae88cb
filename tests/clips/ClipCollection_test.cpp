#include "clips/ClipCollection.h"

#include "clips/ClipLimits.h"
#include "clipboard/DropFiles.h"
#include "clipboard/IgnoredPrograms.h"
#include "clips/CredentialRules.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace clips {
namespace {

TEST(ClipCollection, CounterWrapsWithoutSharingAHolder) {
    ClipCollection c;
    // 25 live text clips holding the last 24 numbers, the counter just wrapped to 0; one live clip at 0 too.
    c.SetTag(0, ClipId{"TXT", 0});
    for (int i = 1; i < 25; ++i) c.SetTag(i, clips::ClipId{"TXT", kLastHolderIndex - 24 + i});
    c.Advance(HolderFamily::kText, kLastHolderIndex);
    EXPECT_EQ(c.Counter(HolderFamily::kText), 0);
    EXPECT_EQ(c.NextHolderIndex(HolderFamily::kText, 25), 1);           // 0 is taken by a live clip
    EXPECT_EQ(c.NextHolderIndex(HolderFamily::kPicture, 25), 0);         // other families are separate
    c.SetTag(0, ClipId{"PIC", 0});
    EXPECT_EQ(c.NextHolderIndex(HolderFamily::kText, 25), 0);
    // Counters reset while clips stay (pinned ones after Delete All) step past the indices still held.
    c.ResetCounters(true);
    c.SetTag(0, ClipId{"TXT", 0});
    EXPECT_EQ(c.NextHolderIndex(HolderFamily::kText, 25), 1);
    c.ResetCounters();
    EXPECT_EQ(c.NextHolderIndex(HolderFamily::kText, 0), 0);
}

// The messages themselves are read where the capture refuses a copy; here, the limits are inclusive.
TEST(ClipLimits, LimitsAreInclusiveAndTheBudgetEvictsTheOldestFirst) {
    const std::uint64_t mb = 1u << 20;
    EXPECT_EQ(TooLargeForText(16 * mb), "");
    EXPECT_NE(TooLargeForText(16 * mb + 1), "");
    EXPECT_EQ(pictures::TooLargeForPicture(4000, 4000), "");
    EXPECT_NE(pictures::TooLargeForPicture(4000, 4001), "");
    EXPECT_EQ(TooLargeForBudget(256 * mb, 256 * mb), "");
    EXPECT_EQ(pictures::PictureRefusal(8000, 8000, false),
              pictures::TooLargeForPicture(8000, 8000));  // the size is named first
    for (const auto& [stored, budget] : std::vector<std::pair<std::string, std::uint64_t>>{
             {"", 256 * mb}, {"512", 512 * mb}, {"1", mb}, {"3072", 3072 * mb}, {"0", 256 * mb},
             {"3073", 256 * mb}, {"-5", 256 * mb}, {"64 MB", 256 * mb}, {"99999999999999999999", 256 * mb}})
        EXPECT_EQ(HistoryBudgetFromSetting(stored), budget) << stored;
    const struct {
        std::vector<std::uint64_t> oldestFirst;
        std::vector<bool> pinned;
        std::uint64_t budget;
        std::vector<std::size_t> evicted;
    } cases[] = {
        {{}, {}, 10, {}},
        {{3, 3, 4}, {}, 10, {}},                   // exactly full
        {{3, 3, 5}, {}, 10, {0}},                  // one over: the oldest goes
        {{1, 1, 1, 9}, {}, 10, {0, 1}},            // as many as it takes, oldest first
        {{5, 20}, {}, 10, {0}},                    // never the newest, even when it alone is over
        {{50, 1, 1}, {}, 10, {0}},
        {{3, 3, 5}, {true}, 10, {1}},              // a pinned clip is passed over
        {{20, 1, 1}, {true, false}, 10, {1}},      // even when the pinned alone pass the budget
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClipsToEvict(c.oldestFirst, c.pinned, c.budget), c.evicted) << c.oldestFirst.size();
}

TEST(ClipLimits, APictureBlockMustHoldHeaderColoursAndEveryRow) {
    const struct {
        pictures::DibHeader header;
        std::uint64_t needed;
    } cases[] = {
        {{40, 3, 2, 24, 0, 0, 0}, 40 + 12 * 2},             // rows padded to 4 bytes
        {{40, -3, -2, 24, 0, 0, 0}, UINT64_MAX},            // a negative width is no picture
        {{40, 3, -2, 24, 0, 0, 0}, 40 + 12 * 2},            // top-down rows
        {{40, 10, 10, 1, 0, 0, 0}, 40 + 2 * 4 + 4 * 10},    // two colours
        {{40, 10, 10, 8, 0, 0, 16}, 40 + 16 * 4 + 12 * 10}, // colours used
        {{40, 5, 5, 32, 3, 0, 0}, 40 + 12 + 20 * 5},        // three masks
        {{124, 5, 5, 32, 3, 0, 0}, 124 + 20 * 5},           // masks inside a larger header
        {{40, 100, 100, 8, 1, 777, 0}, 40 + 256 * 4 + 777}, // run-length: the stated size
        {{40, 0x7fffffff, 0x7fffffff, 32, 0, 0, 0}, 40 + 8589934588ull * 2147483647ull},  // near the top, no wrap
        {{40, 0x7fffffff, 0x7fffffff, 65535, 0, 0, 0}, UINT64_MAX},  // saturates
    };
    for (const auto& c : cases)
        EXPECT_EQ(pictures::DibBytesNeeded(c.header), c.needed) << c.header.width << " " << c.header.bitCount;
}

// A DROPFILES block: the offset of the names, a point, two flags (the last: wide names).
std::string DropBlock(std::uint32_t offset, bool wide, const std::string& names) {
    std::string block(20, '\0');
    for (int i = 0; i < 4; ++i) block[i] = char(offset >> (8 * i));
    block[16] = wide;
    return block + names;
}

TEST(DropFiles, NamesEndInsideTheBlockOrAreLeftOut) {
    const std::string z(1, '\0');
    const struct {
        const char* what;
        std::string block;
        std::vector<std::string> names;
    } cases[] = {
        {"two names", DropBlock(20, false, "C:\\a.txt" + z + "D:\\b" + z + z), {"C:\\a.txt", "D:\\b"}},
        {"wide names",
         DropBlock(20, true, std::string("a\0b\0\0\0c\0\0\0\0\0", 12)),
         {std::string("a\0b\0", 4), std::string("c\0", 2)}},
        {"no final empty name", DropBlock(20, false, "x" + z), {"x"}},
        {"a name cut off by the block's end", DropBlock(20, false, "x" + z + "cut"), {"x"}},
        {"names past the block", DropBlock(4096, false, "x" + z + z), {}},
        {"an offset far beyond", DropBlock(0xFFFFFFFFu, true, "x" + z + z), {}},
        {"a wide name cut mid-character", DropBlock(20, true, std::string("a\0b", 3)), {}},
        {"a block shorter than its header", std::string(19, '\0'), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(clipboard::ParseDropFiles(c.block).names, c.names) << c.what;
    EXPECT_TRUE(clipboard::ParseDropFiles(DropBlock(20, true, "")).wide);
}

TEST(IgnoredPrograms, AProgramIsKnownByItsFileNameInAnyCase) {
    const auto ignored = clipboard::ParseIgnoredPrograms(" KeePass.exe ;;vault; ");
    EXPECT_EQ(ignored, (std::vector<std::string>{"keepass.exe", "vault"}));
    const struct {
        const char* image;
        bool ignored;
    } cases[] = {{"C:\\Program Files\\KeePass\\KEEPASS.EXE", true}, {"\\Device\\HarddiskVolume1\\x\\Vault.exe", true},
                 {"C:\\vault\\notepad.exe", false}, {"C:\\keepass.exe.bak", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(clipboard::IsIgnoredProgram(ignored, c.image), c.ignored) << c.image;
}

TEST(CredentialRules, CopiesThatLookLikeCredentials) {
    const struct {
        std::string text, rule;
    } cases[] = {
        {"-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEAAAA\n-----END OPENSSH PRIVATE KEY-----", "private key"},
        {"token: ghp_a1B2c3D4e5F6g7H8i9J0k1L2m3N4o5P6q7R8", "token"},
        {"AKIAIOSFODNN7EXAMPLE", "token"},
        {"export SLACK=xoxb-1234567890-abcdefghij", "token"},
        {"sk-proj-abcdefghijklmnopqrstuvwxyz012345", "token"},
        {"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0In0.c2lnbmF0dXJlX2hlcmU", "token"},
        {"  Xk7#pQ2!vL9z  ", "password-like word"},
        {"Tr0ub4dor&3x", "password-like word"},
        {"Hello world, this is a sentence.", ""},
        {"ask-me-anything-about-tokens-and-more", ""},
        {"https://example.com/A1b2-C3d4", ""},
        {"Report_v2.docx", ""},
        {"da39a3ee5e6b4b0d3255bfef95601890afd80709", ""},  // a hash: two kinds of characters
        {"getElementById", ""},
        {"aaaaaaaaaA1!", ""},  // three kinds, little spread
        {"Passwort: Xk7#pQ2!vL9z", ""},  // two words: said in a sentence, not a password alone
    };
    for (const auto& c : cases) EXPECT_EQ(CredentialRule(c.text), c.rule) << c.text;
}

}  // namespace
}  // namespace clips
