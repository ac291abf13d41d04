/*
 * Returns a copy whose accessToken gives way to a non-empty environment value; the original stays
 * unchanged.
 */
#include "platform/sdk/SocialSettings.h"

#include <cstdlib>

SocialSettings SocialSettings::WithEnvironment() const
{
    SocialSettings s = *this;
    if (const char* token = std::getenv("TILTRIDER_FACEBOOK_ACCESS_TOKEN"); token && *token)
        s.accessToken = token;
    return s;
}
