/*
 * Picks the concrete NativeObject by exact class name; DesktopNativeLibrary is the one class
 * offered, and the caller owns the new instance.
 */
#include "platform/sdk/NativeObject.h"

#include "platform/core/Debug.h"
#include "platform/sdk/DesktopNativeLibrary.h"

std::unique_ptr<NativeObject> NativeObject::Create(std::string_view className)
{
    if (className == DesktopNativeLibrary::kClassName)
        return std::make_unique<DesktopNativeLibrary>();
    Debug::LogWarning("No native class " + std::string(className) + " on this platform");
    return nullptr;
}
