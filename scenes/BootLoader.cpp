#include "scenes/BootLoader.h"

#include "platform/core/SceneLoader.h"

void BootLoader::Start()
{
    SceneManager::LoadScene(nextScene);
}
