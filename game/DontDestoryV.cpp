#include "game/DontDestoryV.h"

void DontDestoryV::Start()
{
    // The first instance fixes the templates for the whole run; later copies remove themselves.
    if (Instance && Instance != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

void DontDestoryV::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}
