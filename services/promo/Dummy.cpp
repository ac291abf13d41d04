#include "services/promo/Dummy.h"

#include "platform/core/SceneLoader.h"

void Dummy::Start()
{
    StartCoroutine(OpenMenuLater());
}

Routine Dummy::OpenMenuLater()
{
    co_await WaitForSeconds{kDelaySeconds};
    loadmenuscene();
}

void Dummy::loadmenuscene()
{
    SceneManager::LoadScene("MenuScene");
}
