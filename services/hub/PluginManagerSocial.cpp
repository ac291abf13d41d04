/*
 * Forwards a login request to the live LoginHandler, dropping it without one.
 */
#include "services/hub/PluginManager.h"

void PluginManager::Login(LoginHandler::LoginType loginType)
{
    if (LoginHandler::Instance)
        LoginHandler::Instance->Login(loginType);
}
