#pragma once
// Shared set-up of the service tests: the game's own build settings pointed at a local service
// server (or at nothing), and the game booted through its boot scene.

#include "app/BuildSettings.h"
#include "menu/MenuManagermy.h"
#include "menu/bonus/DailyBonus.h"
#include "menu/bonus/WallClock.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/PreferenceStore.h"
#include "platform/sdk/DesktopNativeLibrary.h"
#include "platform/ui/Text.h"
#include "scenes/SceneCatalog.h"
#include "services/hub/PluginManager.h"
#include "services/hub/ServerDataHandler.h"
#include "services/native/QuorvelLibHandler_Quorvel.h"
#include "tests/support/DevServerProcess.h"
#include "tests/support/GameHarness.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ServicesFixture {

// The shipped build settings' service values, every address moved to `origin`.
inline ServiceSettings SettingsAt(const std::string& origin)
{
    auto settings = BuildSettings::Load(TILTRIDER_SOURCE_DIR "/assets/build_settings.json");
    return settings.value->services.WithOrigin(origin);
}

inline SceneCatalog::Options OptionsAt(const std::string& origin)
{
    return {.nextScene = SceneCatalog::kHandOverSceneName, .services = SettingsAt(origin)};
}

} // namespace ServicesFixture

// The game booted offline (its service addresses lead nowhere) and standing in the menu, with
// the hub, the bridge and the desktop native library to drive.
class BootedGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The daily bonus was claimed just now, so its panel (which takes the back key) stays away.
        Preferences::SetInt(DailyBonus::kClaimKey, 1);
        Preferences::SetString(DailyBonus::kTimeKey, WallClock::ToText(WallClock::Now()));
        game.Open(SceneCatalog::kBootScene);
        ASSERT_TRUE(game.RunUntilScene("MenuScene"));
        ASSERT_TRUE(PluginManager::Instance && QuorvelLibHandler_Quorvel::Instance && ServerDataHandler::Instance);
    }

    static PluginManager& hub() { return *PluginManager::Instance; }
    static QuorvelLibHandler_Quorvel& bridge() { return *QuorvelLibHandler_Quorvel::Instance; }
    static BaseData& config() { return ServerDataHandler::Instance->BaseData; }
    static DesktopNativeLibrary& library()
    {
        // The desktop build's native library is always the desktop one.
        return static_cast<DesktopNativeLibrary&>(*bridge().nativeFunctionalities);
    }
    // A text of the native library's windows, by its path under the library's canvas.
    static std::string NativeText(const std::string& path)
    {
        GameObject* go = GameObject::Find("NativeLibraryCanvas/" + path);
        Text* text = go ? go->GetComponent<Text>() : nullptr;
        return text ? text->text : "<not shown>";
    }
    static bool NativeWindowShown(const std::string& name)
    {
        return GameObject::Find("NativeLibraryCanvas/" + name) != nullptr;
    }
    static std::string ToastText() { return hub().toastPopUp->GetComponentInChildren<Text>(true)->text; }
    static std::string LastOpenedUrl()
    {
        return Application::openedURLs().empty() ? std::string() : Application::openedURLs().back();
    }

    GameHarness game{{}, ServicesFixture::OptionsAt(DevServerProcess::DownOrigin())};
    InputDriver input{game};
};
