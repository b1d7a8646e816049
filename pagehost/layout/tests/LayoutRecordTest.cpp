#include "pagehost/layout/LayoutRecord.h"

#include "host/CtrlKinds.h"

#include <gtest/gtest.h>


namespace {

using hvr::host::LayoutControl;
using hvr::host::LayoutRecord;

LayoutControl FullControl()
{
    LayoutControl control;
    control.id = 1642;
    control.kind = CtrlKindButton;
    control.langFile = u"SettingLang.lng";
    control.skinFile = u"SettingTime.QSkin";
    control.images = {5, 6};
    control.rect = {1, 2, 3, 4};
    control.textRect = {5, 6, 7, 8};
    control.strings = {0xDEADBEEF};
    control.font.lfHeight = 24;
    control.font.lfFaceName[0] = u'T';
    control.textFormat = 36;
    control.langIndexes = {24, 25};
    control.commands = {{kCtrlCmdBindKey, 15, 0}, {514, 800, 0}};
    return control;
}

// A record filled from a control owns exactly what its release frees: every
// text and every counted array, and no array behind a zero count
// (AddressSanitizer and LeakSanitizer check both, over a refill and a release).
TEST(LayoutRecord, FilledRecordReleasesExactlyWhatItHolds)
{
    stCtrlData record;
    LayoutRecord::Fill(FullControl(), record);
    EXPECT_EQ(record.uCtrlID, 1642u);
    EXPECT_EQ(std::u16string(record.pszLangFile), u"SettingLang.lng");
    EXPECT_EQ(record.ImageIndex(1), 6);
    ASSERT_EQ(record.byStringCount, 1);
    EXPECT_EQ(record.pStringList[0], 0xDEADBEEFu);
    ASSERT_EQ(record.byCommandCount, 2);
    EXPECT_EQ(record.pCommands[1].wParam, 800u);

    // Filling a record that holds data frees what it held first; empty lists
    // and texts stay null.
    LayoutControl bare;
    bare.id = 3;
    LayoutRecord::Fill(bare, record);
    EXPECT_EQ(record.uCtrlID, 3u);
    EXPECT_EQ(record.pszLangFile, nullptr);
    EXPECT_EQ(record.pszSkinFile, nullptr);
    EXPECT_EQ(record.pszImages[0], nullptr);
    EXPECT_EQ(record.pStringList, nullptr);
    EXPECT_EQ(record.pLangIndexes, nullptr);
    EXPECT_EQ(record.pCommands, nullptr);
    EXPECT_EQ(record.byCommandCount, 0);
    EXPECT_FALSE(record.HasFont());
    record.Release();
}

TEST(LayoutRecord, ListsBeyondTheRecordsCountsAreRefused)
{
    struct Case { const char* what; std::size_t images, strings, langs, commands; bool fits; } cases[] = {
        {"at every limit", 20, 255, 255, 255, true},
        {"21 images", 21, 0, 0, 0, false},
        {"256 strings", 0, 256, 0, 0, false},
        {"256 language entries", 0, 0, 256, 0, false},
        {"256 commands", 0, 0, 0, 256, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutControl control;
        control.images.assign(c.images, 1);
        control.strings.assign(c.strings, 2);
        control.langIndexes.assign(c.langs, 3);
        control.commands.assign(c.commands, stCtrlCmd{kCtrlCmdSkip, 0, 0});
        EXPECT_EQ(LayoutRecord::CheckLimits(control).empty(), c.fits);
    }
}

} // namespace
