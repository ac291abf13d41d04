#pragma once
// Where the analytics SDKs of this run keep their records: <data folder>/analytics.

#include "platform/core/Application.h"

#include <filesystem>

namespace AnalyticsSdkHost {

inline std::filesystem::path Folder()
{
    return std::filesystem::path(Application::persistentDataPath()) / "analytics";
}

} // namespace AnalyticsSdkHost
