#pragma once
// Downloads the configuration document once at start-up, falls back to the copy packed with the
// game, applies the fixed local adjustment of the advertising settings and tells the hub that
// configuration is ready. Everyone reads BaseData and CommonData through Instance; they are final
// once start-up is done.

#include "platform/core/Component.h"
#include "services/hub/BaseData.h"
#include "services/hub/CommonData.h"

#include <optional>
#include <string>
#include <string_view>

class ServerDataHandler : public Component {
public:
    // Longest wait for the document, in seconds; the packed copy is used after it.
    static constexpr double kRequestLimitSeconds = 10.0;
    // Largest document accepted, in bytes (ours is about 1 KB); a longer answer counts as none.
    static constexpr long long kDocumentMaxBytes = 256 * 1024;

    static inline ServerDataHandler* Instance = nullptr;

    // scene data (build settings), then state
    ::CommonData CommonData;
    ::BaseData BaseData;
    bool isInitilized = false;
    std::string CommomDataFileName;  // no reader
    std::string BaseDataFileName;    // the packed copy: <assets>/<name>.txt

    // A routine the hub starts when online. Ends with exactly one PluginManager::OnServerDataLoaded,
    // whatever failed on the way.
    Routine LoadServerData();

    // The document as a BaseData; empty, with the reason, when it is not a JSON object of the
    // document's form.
    static std::optional<::BaseData> ParseDocument(std::string_view text, std::string& error);
    // The fixed local adjustment of the advertising settings.
    static void ApplyLocalAdjustment(::BaseData& data);

    // engine hooks
    void Awake() override;
    void OnDestroy() override;

private:
    bool ReadPackedCopy(std::string& text, std::string& error) const;
};
