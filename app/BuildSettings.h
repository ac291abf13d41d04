#pragma once
// The per-build values of assets/build_settings.json: the application's identity, the scene
// that follows the boot scene, and the service layer's addresses and boot-scene values.

#include "platform/serialization/JsonUtility.h"
#include "services/hub/ServiceSettings.h"

#include <filesystem>
#include <string>

struct BuildSettings {
    std::string productName = "Tiltrider";
    std::string companyName;
    std::string identifier;
    std::string version = "1.0";
    std::string nextScene = "DummyScene";
    bool openUrlsInBrowser = false;  // desktop: hand web links to the system browser (windowed, unscripted runs)
    ServiceSettings services;

    // Reads the file; a missing or broken file is an error with a message.
    static JsonReadResult<BuildSettings> Load(const std::filesystem::path& file);
};

template <>
struct JsonFields<BuildSettings> {
    static constexpr auto list = std::make_tuple(
        JsonField{"productName", &BuildSettings::productName}, JsonField{"companyName", &BuildSettings::companyName},
        JsonField{"identifier", &BuildSettings::identifier}, JsonField{"version", &BuildSettings::version},
        JsonField{"nextScene", &BuildSettings::nextScene},
        JsonField{"openUrlsInBrowser", &BuildSettings::openUrlsInBrowser}, JsonField{"services", &BuildSettings::services});
};
