// A layout, language or skin file that a page asks for and that does not exist
// is told to the reporter the program sets (PageResources), once per file and
// page however often the page asks; a skin a page makes controls with once the
// host reads it for their pictures. Files that are there, picture files named
// as a skin and pages without a reporter tell nothing.

#include "host/CHVRPage.h"
#include "host/CtrlKinds.h"
#include "host/stCtrlData.h"
#include "pagehost/HostLayer.h"
#include "pagehost/PageResources.h"
#include "pagehost/layout/Skins.h"
#include "platform/Unicode.h"
#include "platform/testing/TempSandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hvr::host::PageResources;
using FileKind = PageResources::FileKind;

constexpr UINT kPageA = 500;
constexpr UINT kPageB = 501;
constexpr RECT kRect = {0, 0, 10, 10};

class AskingPage : public CHVRPage {
public:
    explicit AskingPage(UINT pageId) { m_uPageID = pageId; }

    using CHVRPage::GetCtrlXmlData;

    void MakeButton(UINT id, std::u16string skin, std::vector<int> images)
    {
        IHVRCtrlBase* control = nullptr;
        RECT rect = kRect;
        CreateCtrl(m_uPageID, 1, nullptr, nullptr, nullptr, &control, CtrlKindButton, id, &rect, skin.data(), images);
    }
    // With the page's own skin (m_szSkinPath).
    void MakeOwnButton(UINT id)
    {
        IHVRCtrlBase* control = nullptr;
        RECT rect = kRect;
        CreateCtrl(m_uPageID, 1, nullptr, nullptr, nullptr, &control, CtrlKindButton, id, &rect, m_szSkinPath, 1, 4);
    }
};

class MissingFiles : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sandbox.Ready());
        ASSERT_TRUE(m_sandbox.UseProgramFolder(u"\\PageHost\\"));
        for (const char* name : {"Here.lng", "Here.qskin"})
            hvr::testing::TempSandbox::WriteLinuxFile(m_sandbox.Linux(std::string("PageHost/") + name), "1=x\n");
        hvr::testing::TempSandbox::WriteLinuxFile(m_sandbox.Linux("PageHost/Here.xml"), "<layout/>\n");
        PageResources::ResetFiles();
        PageResources::SetMissingFileReporter([this](const PageResources::MissingFile& file) {
            m_told.push_back(Told(file.kind, file.devicePath, file.pageId));
        });
    }

    void TearDown() override
    {
        PageResources::SetMissingFileReporter(nullptr);
        PageResources::ResetFiles();
    }

    static std::string Told(FileKind kind, const std::u16string& path, UINT pageId)
    {
        static const char* const kKinds[] = {"layout", "language", "skin"};
        return std::string(kKinds[static_cast<int>(kind)]) + " " + hvr::ToUtf8Lossy(path) + " " +
               std::to_string(pageId);
    }

    hvr::testing::TempSandbox m_sandbox{"hvr-missing"};
    std::vector<std::string> m_told;
};

TEST_F(MissingFiles, EachMissingFileIsToldOncePerPage)
{
    AskingPage first(kPageA);
    first.SetXMLPath(u"Gone.xml");
    first.SetLanguagePath(u"Gone.lng");
    first.SetSkinPath(u"Own.qskin");
    for (int round = 0; round < 2; ++round) {
        first.MakeOwnButton(0x14);
        first.InitPage();
        first.GetLanguageFileText(nullptr, 1);
        first.GetLanguageFileText(u"Here.lng", 1);
        first.GetLanguageFileText(nullptr, 2);
        first.MakeButton(0x10, u"Gone.qskin", {1, 2});
        first.MakeButton(0x11, u"Here.qskin", {1});
        first.MakeButton(0x12, u"Gone.qskin", {3});
        first.MakeButton(0x13, u"\\HVRFlash\\Gone.bmp", {0});
        stCtrlData data;
        first.GetCtrlXmlData(nullptr, 0x10, data);
        first.GetCtrlXmlData(u"Here.xml", 0x10, data);
    }
    AskingPage second(kPageB);
    second.GetLanguageFileText(u"Gone.lng", 1);
    second.GetLanguageFileText(u"Here.lng", 1);
    second.MakeButton(0x20, u"Gone.qskin", {1});
    EXPECT_EQ(m_told, (std::vector<std::string>{
                          "layout \\PageHost\\Gone.xml 500",
                          "language \\PageHost\\Gone.lng 500",
                          "language \\PageHost\\Gone.lng 501",
                      }));

    // The skins of the controls once the host reads them for their pictures;
    // through the host layer at once.
    m_told.clear();
    PageResources::CheckReadSkins();
    EXPECT_TRUE(m_told.empty()) << "not read yet";
    for (const char16_t* skin : {u"Here.qskin", u"Gone.qskin", u"Own.qskin"})
        PageResources::HostSkins().ImageLabel(skin, 1);
    PageResources::CheckReadSkins();
    PageResources::CheckReadSkins();
    auto* layer = new hvr::host::HostLayer;
    int count = 0;
    layer->GetSkinImageCount(u"Gone.qskin", &count);
    layer->GetSkinImageCount(u"Here.qskin", &count);
    layer->Release();
    EXPECT_EQ(m_told, (std::vector<std::string>{
                          "skin \\PageHost\\Own.qskin 500",
                          "skin \\PageHost\\Gone.qskin 500",
                          "skin \\PageHost\\Gone.qskin 501",
                          "skin \\PageHost\\Gone.qskin 0",
                      }));

    // A page that makes controls with a skin read before: told at the next
    // look (a run's end looks at every skin noted).
    m_told.clear();
    AskingPage late(kPageB + 1);
    late.MakeButton(0x30, u"Gone.qskin", {1});
    PageResources::CheckReadSkins();
    EXPECT_TRUE(m_told.empty());
    PageResources::CheckReadSkins(true);
    EXPECT_EQ(m_told, std::vector<std::string>{"skin \\PageHost\\Gone.qskin 502"});

    // A new run (the files reset) tells them again.
    m_told.clear();
    PageResources::ResetFiles();
    AskingPage again(kPageA);
    again.GetLanguageFileText(u"Gone.lng", 1);
    EXPECT_EQ(m_told, std::vector<std::string>{"language \\PageHost\\Gone.lng 500"});
}

TEST_F(MissingFiles, NothingIsToldWithoutAReporter)
{
    PageResources::SetMissingFileReporter(nullptr);
    AskingPage page(kPageA);
    page.SetXMLPath(u"Gone.xml");
    page.InitPage();
    page.GetLanguageFileText(u"Gone.lng", 1);
    page.MakeButton(0x10, u"Gone.qskin", {1});
    EXPECT_TRUE(m_told.empty());
}

} // namespace
