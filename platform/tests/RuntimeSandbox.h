#pragma once
// A fresh sandbox root per test, with the program folder "\PageHost\" made in
// it, an empty registry and zeroed COM counters; the built test libraries can
// be copied in under the unit's names. Everything is restored and removed
// afterwards.

#include "platform/Com.h"
#include "platform/Registry.h"
#include "platform/Unicode.h"
#include "platform/testing/TempSandbox.h"

#include <gtest/gtest.h>

#include <string>

class RuntimeSandbox : public ::testing::Test, public hvr::testing::TempSandbox {
protected:
    static constexpr char16_t kProgramFolder[] = u"\\PageHost\\";

    RuntimeSandbox() : TempSandbox("hvr-runtime") {}

    void SetUp() override
    {
        ASSERT_TRUE(Ready());
        ASSERT_TRUE(UseProgramFolder(kProgramFolder));
        hvr::Registry::Reset();
        hvr::ComStats::Reset();
    }

    void TearDown() override { hvr::Registry::Reset(); }

    void InstallServer(const std::string& relative = "PageHost/TestServer.dll") const
    {
        Install(HVR_TEST_SERVER_PATH, relative);
    }
    void InstallPlain(const std::string& relative) const { Install(HVR_TEST_PLAIN_PATH, relative); }
};

inline std::string Utf8Of(std::u16string_view text) { return hvr::ToUtf8Lossy(text); }
