/*
 * Isolates each test by resetting the shared AppGameData and the global log sink around it.
 */
#pragma once

#include "data/AppGameData.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A fresh game-data record saving into a temporary directory; collects the
// debug log and its warnings.
class ShellFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        AppGameData::Release();
        AppGameData::SetSaveDirectory(dir.withSeparator());
        AppGameData::SetWarningLog(nullptr); // the delegate's own
        engine::SetLogSink([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Debug) debugLines.push_back(line);
            if (level == engine::LogLevel::Warning) warningLines.push_back(line);
        });
    }
    void TearDown() override {
        engine::ApplicationOwner::Destroy();
        // The sink captures this, so it must be gone before the fixture is. It stays until the
        // application is destroyed, so lines logged during that step are still collected.
        engine::SetLogSink({});
        AppGameData::Release();
        AppGameData::SetSaveDirectory("");
    }

    // On POSIX the backslash is an ordinary character of the file name, not a separator.
    static constexpr const char* kProgress = "\\hisc.scr";
    static constexpr const char* kSettings = "\\record.scr";

    TempDir dir;
    std::vector<std::string> debugLines;
    std::vector<std::string> warningLines;
};
