#pragma once
// The per-build values of the social network: its graph server, how the login window is
// answered, the application's graph token for the app requests, the login screen's two
// documents, the coins a received gift is worth, and the limits a downloaded profile picture
// must keep. The environment overrides the token (TILTRIDER_FACEBOOK_ACCESS_TOKEN), so a release
// build's token never has to sit in a file.

#include "platform/serialization/JsonUtility.h"

#include <string>

struct SocialSettings {
    std::string graphUrl;  // the social network's server, e.g. http://127.0.0.1:8080/social; empty: logins fail
    // How the login window is answered: "ask" shows it to the player; "accept" and "cancel"
    // answer it at once (headless runs and tests).
    std::string consent = "ask";
    std::string accessToken;        // the application's graph token (app requests); never logged
    std::string privacyPolicyUrl;   // the login screen's documents
    std::string userAgreementUrl;
    int giftCoins = 50;             // coins one received gift is worth
    double timeoutSeconds = 10.0;   // one graph request's whole exchange
    long long maxPictureBytes = 512 * 1024;  // a profile picture's file, in bytes
    int maxPictureSide = 1024;               // a profile picture's width and height, in pixels

    SocialSettings WithEnvironment() const;
};

template <>
struct JsonFields<SocialSettings> {
    using S = SocialSettings;
    static constexpr auto list = std::make_tuple(
        JsonField{"graphUrl", &S::graphUrl}, JsonField{"consent", &S::consent}, JsonField{"accessToken", &S::accessToken},
        JsonField{"privacyPolicyUrl", &S::privacyPolicyUrl}, JsonField{"userAgreementUrl", &S::userAgreementUrl},
        JsonField{"giftCoins", &S::giftCoins}, JsonField{"timeoutSeconds", &S::timeoutSeconds},
        JsonField{"maxPictureBytes", &S::maxPictureBytes}, JsonField{"maxPictureSide", &S::maxPictureSide});
};
