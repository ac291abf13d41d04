/*
 * Wraps curl_global_init in a call_once, so repeated calls cost only a check.
 */
#include "platform/net/CurlGlobal.h"

#include <curl/curl.h>

#include <mutex>

void CurlGlobal::Start()
{
    static std::once_flag started;
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
