// The commands of the main window: the manager switch, putting clips back, deleting and pinning.
#include "clips/ClipCollection.h"
#include "capture/CaptureClip.h"
#include "clipboard/ClipboardAccess.h"
#include "clips/CredentialRules.h"
#include "clips/RichTextHolder.h"
#include "clips/Clips.h"
#include "history/FolderKeys.h"
#include "mainwindow/CommandsFixture.h"

namespace mainwindow {
namespace testing_form {
namespace {

TEST_F(CommandsTest, ManagerSwitchCapturesAtOnceAndStoresItsCaption) {
    ASSERT_TRUE(testsupport::PeerCopy([] { testsupport::OfferText(CF_TEXT, "waiting"); }, [] { return true; }));
    StartOn(false);
    Click(form_->ManagerSwitch());
    EXPECT_EQ(Count(), 1);  // what was on the clipboard
    EXPECT_EQ(WindowText(form_->ManagerSwitch()), kManagerOffCaption);
    EXPECT_EQ(shell::GetSetting(shell::kKeyClipboardSwitch, ""), "On");
    EXPECT_EQ(GetClipboardViewer(), form_->hwnd());

    Click(form_->ManagerSwitch());
    EXPECT_EQ(WindowText(form_->ManagerSwitch()), kManagerOnCaption);
    EXPECT_EQ(shell::GetSetting(shell::kKeyClipboardSwitch, ""), "Off");
    EXPECT_NE(GetClipboardViewer(), form_->hwnd());
    ASSERT_TRUE(testsupport::PeerCopy([] { testsupport::OfferText(CF_TEXT, "unseen"); }, [] { return true; }));
    testsupport::PumpFor(200);
    EXPECT_EQ(Count(), 1);
    form_->ClipList().Model().SetListIndex(0);
    SendMessageA(form_->ClipList().picList(), WM_KEYDOWN, VK_RETURN, 0);  // put back, off: still out of the chain
    EXPECT_EQ(ClipboardText(), "waiting");
    EXPECT_NE(GetClipboardViewer(), form_->hwnd());

    // Turned on with an X-side copy waiting: one clip, however often Wine announces it.
    ASSERT_TRUE(testsupport::CopyUtf8WithXclip("from the X side"));
    std::uint64_t unused = 0;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            return clipboard::ReadClipboardUnicodeText(form_->hwnd(), 1 << 20, unused) ==
                   std::string("from the X side");
        },
        testsupport::kPatientMs));
    Click(form_->ManagerSwitch());
    testsupport::PumpFor(1500);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(form_->ClipList().Model().ItemText(1), "from the X side");
}

// Enter or a double-click on an older clip: it goes back with the formats it kept (every kind, byte for
// byte, is the history's test), becomes the newest, and the program's own write adds no clip.
TEST_F(CommandsTest, AnOlderClipGoesBackAndBecomesTheNewest) {
    StartOn();
    const UINT html = RegisterClipboardFormatA("HTML Format");
    const std::string rtf = "{\\rtf1\\ansi Rich \\b text\\b0\\par}", page = "Version:0.9\r\n<b>Gr\xC3\xBC\xC3\x9F" "e</b>";
    ASSERT_TRUE(Copy([&] {
        testsupport::OfferWide(CF_UNICODETEXT, L"Grüße 日本");
        testsupport::OfferText(html, page);
    }));
    ASSERT_TRUE(CopyRich(rtf, "Rich text"));
    ASSERT_TRUE(CopyText("newest"));

    auto& list = form_->ClipList().Model();
    auto bytes = [&](UINT format) { return clipboard::ReadClipboardBytes(form_->hwnd(), format).value_or("<none>"); };
    auto putBack = [&](int position, bool enter) {
        list.SetListIndex(position);
        HWND surface = form_->ClipList().picList();
        if (enter) {
            SendMessageA(surface, WM_KEYDOWN, VK_RETURN, 0);
        } else {
            const LPARAM at = MAKELPARAM(30, (position - list.TopIndex()) * form_->ClipList().RowHeight() + 3);
            for (UINT m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
                SendMessageA(surface, m, 0, at);
        }
        testsupport::PumpFor(300);
        capture::CaptureClip(form_->Monitor());  // announced again, as Wine's bridge may
        EXPECT_EQ(Count(), 3) << "no clip for our own write";
        EXPECT_EQ(list.ListIndex(), 2);
        EXPECT_NE(WindowText(form_->InformationLine()).find("Item 3 of 3 - on the clipboard"), std::string::npos)
            << WindowText(form_->InformationLine());
    };
    putBack(0, true);  // the text with its HTML
    EXPECT_EQ(list.ItemText(2), "Grüße 日本");
    EXPECT_EQ(bytes(CF_UNICODETEXT), std::string(reinterpret_cast<const char*>(L"Grüße 日本"), sizeof(L"Grüße 日本")));
    EXPECT_EQ(bytes(html), page + std::string(1, '\0'));
    putBack(0, false);  // the rich text
    EXPECT_EQ(clips::TagText(form_->Clips().Tags().Tag(2)), "RTF0");
    EXPECT_EQ(bytes(clipboard::RichTextFormat()), rtf + std::string(1, '\0'));
    EXPECT_EQ(list.ItemText(0), "newest");
}

TEST_F(CommandsTest, DeletingKeepsTagsListAndPreviewInStep) {
    StartOn();
    for (const char* text : {"a", "b", "c", "d"}) ASSERT_TRUE(CopyText(text));
    auto& list = form_->ClipList().Model();

    list.SetListIndex(1);
    gAnswer = IDNO;
    SendMessageA(form_->ClipList().picList(), WM_KEYDOWN, VK_DELETE, 0);  // Delete in the list asks as the button does
    EXPECT_EQ(Count(), 4);
    ASSERT_EQ(gBoxes.size(), 1u);
    EXPECT_EQ(gBoxes[0].text, "Delete the clip \"b\"?");
    EXPECT_EQ(gBoxes[0].style, UINT(MB_YESNO));

    gAnswer = IDYES;
    Click(form_->DeleteSelectedButton());  // the middle one: the clip that followed it is current
    EXPECT_EQ(Tags(3), (std::vector<std::string>{"TXT0", "TXT2", "TXT3"}));
    EXPECT_FALSE(form_->Clips().Holders().Exists(clips::HolderFamily::kText, 1));
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(WindowText(form_->InformationLine()), "Text Clip - Item 2 of 3");

    list.SetListIndex(2);
    Click(form_->DeleteSelectedButton());  // the last: the one before it is current
    EXPECT_EQ(Tags(2), (std::vector<std::string>{"TXT0", "TXT2"}));
    EXPECT_EQ(WindowText(form_->InformationLine()), "Text Clip - Item 2 of 2");
    SettlePreview();
    EXPECT_EQ(WindowText(form_->Preview()), "c");

    list.SetListIndex(-1);
    const std::size_t asked = gBoxes.size();
    Click(form_->DeleteSelectedButton());  // nothing current: nothing asked, nothing changes
    EXPECT_EQ(gBoxes.size(), asked);
    EXPECT_EQ(Count(), 2);
    EXPECT_FALSE(form_->Monitor().CaptureSuppressed());

    list.SetListIndex(1);
    Click(form_->DeleteSelectedButton());
    list.SetListIndex(0);
    Click(form_->DeleteSelectedButton());  // the only one
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_TRUE(IsWindowVisible(form_->EmptyPanel()));
    EXPECT_EQ(WindowText(form_->InformationLine()), "Nothing on Clipboard");
    ASSERT_TRUE(CopyText("still captured"));
    EXPECT_EQ(clips::TagText(form_->Clips().Tags().Tag(0)), "TXT4");

    // A picture deleted while the window is hidden: the preview lets go of it first. Shown again, the
    // window shows the current clip, not the one it showed when it hid.
    for (int pictures = 1; pictures <= 2; ++pictures) ASSERT_TRUE(CopyPicture(12, 9 + pictures, Stripes));
    EXPECT_EQ(form_->ShownPicture().Picture(), form_->Clips().Holders().Picture(1));
    PostMessageA(form_->Tray().hwnd(), shell::kTrayCallbackMessage, 0, 1028);  // the balloon closes at once
    ShowWindow(form_->hwnd(), SW_MINIMIZE);
    ASSERT_TRUE(form_->InTray());
    form_->DeleteClip();
    EXPECT_EQ(form_->ShownPicture().Picture(), nullptr);
    form_->ClipList().Model().SetListIndex(0);
    SendMessageA(form_->Tray().hwnd(), shell::kTrayCallbackMessage, 0, WM_LBUTTONUP);
    EXPECT_EQ(WindowText(form_->InformationLine()), "Text Clip - Item 1 of 2");
    SettlePreview();
    EXPECT_TRUE(IsWindowVisible(form_->Preview()));
    EXPECT_EQ(WindowText(form_->Preview()), "still captured");
}

// The tray icon's menu, on a right click: each of its items does what it says.
TEST_F(CommandsTest, TheTrayMenuOpensSwitchesAndExits) {
    StartOn();
    PostMessageA(form_->Tray().hwnd(), shell::kTrayCallbackMessage, 0, 1028);  // the balloon closes at once
    ShowWindow(form_->hwnd(), SW_MINIMIZE);
    ASSERT_TRUE(form_->InTray());
    const auto rightClick = [&](const char* pick) {
        gMenuPick = pick;
        SendMessageA(form_->Tray().hwnd(), shell::kTrayCallbackMessage, 0, WM_RBUTTONUP);
    };
    rightClick("Clipboard Manager On");
    ASSERT_EQ(gMenus.size(), 1u);
    EXPECT_EQ(gMenus[0], (std::vector<std::string>{"Open Ardentia", "[x] Clipboard Manager On", "Settings...", "",
                                                   "Exit"}));
    EXPECT_FALSE(form_->Monitor().ManagerOn());
    rightClick("");  // dismissed: nothing changes
    EXPECT_EQ(gMenus.back()[1], "Clipboard Manager On");
    EXPECT_FALSE(form_->Monitor().ManagerOn());
    rightClick("Open Ardentia");
    EXPECT_FALSE(form_->InTray());
    EXPECT_TRUE(IsWindowVisible(form_->hwnd()));
    const HWND window = form_->hwnd();
    rightClick("Exit");
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(window); }, testsupport::kPatientMs));
}

// While the question is up, another program copies: the clip asked about is the one deleted, not the
// new one the capture made current.
capture::ClipboardMonitor* gAnsweringMonitor = nullptr;

int AnswerYesAfterACopy(HWND, const std::string&, const std::string&, UINT) {
    testsupport::PeerCopy([] { testsupport::OfferText(CF_TEXT, "copied meanwhile"); },
                          [] { return gAnsweringMonitor->HandledSequence() == GetClipboardSequenceNumber(); });
    return IDYES;
}

TEST_F(CommandsTest, DeletingTakesTheClipAskedAboutThoughACopyLandsDuringTheQuestion) {
    StartOn();
    for (const char* text : {"a", "b"}) ASSERT_TRUE(CopyText(text));
    form_->ClipList().Model().SetListIndex(0);
    gAnsweringMonitor = &form_->Monitor();
    SetMessageBoxForTesting(AnswerYesAfterACopy);
    Click(form_->DeleteSelectedButton());
    SetMessageBoxForTesting(RecordBox);
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(form_->ClipList().Model().ItemText(0), "b");
    EXPECT_EQ(form_->ClipList().Model().ItemText(1), "copied meanwhile");
}

// A copy that looks like a credential is kept a while with a lock, never on the disk, and goes unless pinned;
// pinning it asks first. With "Secret Seconds" 0 it is not captured at all.
TEST_F(CommandsTest, CopiesThatLookLikeCredentialsStayAWhileInMemoryOnly) {
    shell::SaveSetting(shell::kKeySecretSeconds, "2");
    StartOn();
    auto& list = form_->ClipList().Model();
    ASSERT_TRUE(CopyText("ordinary"));
    for (const char* token : {"ghp_a1B2c3D4e5F6g7H8i9J0k1L2m3N4o5P6q7R8", "AKIAIOSFODNN7EXAMPLE"})
        ASSERT_TRUE(CopyText(token));
    EXPECT_EQ(list.ItemIcon(2), clips::kLockIcon);
    const auto key = history::KeyOfFolder(form_->History().Folder());
    form_->History().FlushWrites();
    EXPECT_EQ(history::ListHistoryFolder(form_->History().Folder(), *key.sealer).clips.size(), 1u);
    for (int answer : {IDNO, IDYES}) {
        gAnswer = answer;
        form_->TogglePin(2);
    }
    EXPECT_EQ(gBoxes.size(), 2u);
    EXPECT_TRUE(list.ItemPinned(2));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Count() == 2; }, testsupport::kPatientMs));
    EXPECT_EQ(list.ItemText(1), "AKIAIOSFODNN7EXAMPLE");  // pinned, it stayed, and is on the disk
    form_->History().FlushWrites();
    EXPECT_EQ(history::ListHistoryFolder(form_->History().Folder(), *key.sealer).clips.size(), 2u);
    form_.reset();
    shell::SaveSetting(shell::kKeySecretSeconds, "0");
    StartOn();
    const int before = Count();
    testsupport::PeerCopy([] { testsupport::OfferText(CF_TEXT, "xoxb-1234567890-abcdefghij"); }, [] { return true; });
    ASSERT_TRUE(CopyText("after it"));
    EXPECT_EQ(Count(), before + 1);
}

// Pinned by Ctrl+P (in the list and in the popup): Delete Selected says so, Delete All leaves the pin and
// says how many stay, new clips take holders the pin does not hold; a history not remembered keeps the
// pin's file alone, once the user agrees.
TEST_F(CommandsTest, PinnedClipsStayWhenDeletingAndAreAllAForgetfulHistoryKeeps) {
    StartOn();
    for (const char* text : {"a", "b", "c"}) ASSERT_TRUE(CopyText(text));
    auto& list = form_->ClipList().Model();
    const auto ctrlP = [](HWND to) { PressWith(VK_CONTROL, to, 'P'); };
    list.SetListIndex(1);
    ctrlP(form_->ClipList().picList());
    EXPECT_TRUE(list.ItemPinned(1));
    const auto filesStored = [&] {
        form_->History().FlushWrites();
        return history::ListHistoryFolder(form_->History().Folder(), *history::KeyOfFolder(form_->History().Folder()).sealer)
            .clips.size();
    };
    EXPECT_EQ(filesStored(), 3u);

    gAnswer = IDYES;
    Click(form_->DeleteSelectedButton());
    Click(form_->DeleteAllButton());
    ASSERT_EQ(Tags(1), std::vector<std::string>{"TXT1"});
    Click(form_->DeleteAllButton());
    ASSERT_EQ(gBoxes.size(), 3u);
    EXPECT_EQ(gBoxes[0].text, "\"b\" is pinned: unpin it (Ctrl+P) to delete it.");
    EXPECT_EQ(gBoxes[1].text, "Delete the 2 unpinned clips? The pinned clip stays.");
    EXPECT_EQ(gBoxes[2].text, "Every clip is pinned: unpin a clip (Ctrl+P) to delete it.");
    EXPECT_EQ(WindowText(form_->InformationLine()), "Text Clip - Item 1 of 1");
    for (const char* text : {"d", "e"}) ASSERT_TRUE(CopyText(text));
    EXPECT_EQ(Tags(3), (std::vector<std::string>{"TXT1", "TXT0", "TXT2"}));  // TXT1 stays the pin's
    EXPECT_EQ(filesStored(), 3u);

    Click(form_->CheckRemember());
    ASSERT_EQ(gBoxes.size(), 4u);
    EXPECT_EQ(gBoxes[3].text, "Delete the 2 unpinned clips already stored on disk? They stay in the list until the "
                              "program ends, as many as its memory budget holds; pinned clips stay stored.");
    EXPECT_EQ(filesStored(), 1u);
    EXPECT_EQ(shell::GetSetting(shell::kKeyRememberHistory, ""), "Off");
    // Unpinned from the popup, the last stored clip loses its file; remembered again, every clip is written.
    form_->OpenPopup();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return form_->Popup().IsOpen(); }, testsupport::kPatientMs));
    EXPECT_TRUE(form_->Popup().List().Model().ItemPinned(2));
    SendMessageW(form_->Popup().FilterBox(), WM_KEYDOWN, VK_END, 0);
    ctrlP(form_->Popup().FilterBox());
    EXPECT_FALSE(list.ItemPinned(0));
    EXPECT_FALSE(form_->Popup().List().Model().ItemPinned(2));
    EXPECT_EQ(filesStored(), 0u);
    SendMessageW(form_->Popup().FilterBox(), WM_KEYDOWN, VK_ESCAPE, 0);
    Click(form_->CheckRemember());
    EXPECT_EQ(shell::GetSetting(shell::kKeyRememberHistory, ""), "On");
    EXPECT_EQ(filesStored(), 3u);
}


}  // namespace
}  // namespace testing_form
}  // namespace mainwindow
