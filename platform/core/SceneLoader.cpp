/*
 * Keeps the table of scenes that can be loaded and a queue of load requests. Asking for a load
 * checks that the scene is in the table and appends to the queue; no scene changes until
 * ProcessLoads takes the front request and Activate swaps the scenes in the World. An asynchronous
 * request shares an AsyncOperation with its caller, which shows progress and can hold the
 * activation back. The static SceneManager functions forward to the loader of the current engine.
 */
#include "platform/core/SceneLoader.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cstdio>

void SceneLoader::AddToBuild(int buildIndex, std::string name, Builder builder)
{
    // Index and name both stay unique, so one call can remove two entries: with 0 = A and 1 = B,
    // adding 0 = B drops both. This has to run before name is moved from.
    std::erase_if(m_build, [&](const Entry& e) { return e.buildIndex == buildIndex || e.name == name; });
    m_build.push_back({buildIndex, std::move(name), std::move(builder)});
    std::sort(m_build.begin(), m_build.end(), [](const Entry& a, const Entry& b) { return a.buildIndex < b.buildIndex; });
}

std::optional<int> SceneLoader::BuildIndexOf(std::string_view name) const
{
    for (const Entry& e : m_build)
        if (e.name == name)
            return e.buildIndex;
    return std::nullopt;
}

std::string SceneLoader::NameOf(int buildIndex) const
{
    const Entry* e = FindEntry(buildIndex);
    return e ? e->name : std::string();
}

const SceneLoader::Entry* SceneLoader::FindEntry(int buildIndex) const
{
    for (const Entry& e : m_build)
        if (e.buildIndex == buildIndex)
            return &e;
    return nullptr;
}

void SceneLoader::LoadScene(int buildIndex)
{
    if (!FindEntry(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it has not been added to the build settings.");
        return;
    }
    m_pending.push_back({buildIndex, nullptr});
}

void SceneLoader::LoadScene(std::string_view name)
{
    if (const auto index = BuildIndexOf(name))
        LoadScene(*index);
    else
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded because it has not been added to the build settings.");
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(int buildIndex)
{
    if (!FindEntry(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it has not been added to the build settings.");
        // Callers get null for an unknown scene and have to check for it before using the
        // operation.
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    m_pending.push_back({buildIndex, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(std::string_view name)
{
    if (const auto index = BuildIndexOf(name))
        return LoadSceneAsync(*index);
    Debug::LogError("Scene '" + std::string(name) +
                    "' couldn't be loaded because it has not been added to the build settings.");
    return nullptr;
}

Scene& SceneLoader::activeScene() const
{
    // Needs an active scene, since the pointer is dereferenced as it is; Activate allows for there
    // being none before a load.
    return *m_world.activeScene();
}

void SceneLoader::ProcessLoads()
{
    // Loads run one after the other, in the order they were asked for.
    while (!m_pending.empty()) {
        PendingLoad& load = m_pending.front();
        if (load.operation) {
            // With kAsyncLoadFrames at 3, progress goes 0.3, 0.6, 0.9 over three passes, and the
            // scene activates in the fourth at the earliest. Each return leaves the request at the
            // front, so later loads, synchronous ones too, wait behind it.
            if (load.framesLoading < kAsyncLoadFrames) {
                ++load.framesLoading;
                load.operation->SetProgress(static_cast<float>(0.9 * load.framesLoading / kAsyncLoadFrames));
                return;
            }
            if (!load.operation->allowSceneActivation)
                return;
        }
        // Copied and removed first, because Activate runs the builder and event listeners, which
        // may queue more loads and so move the elements of m_pending.
        const PendingLoad done = load;
        m_pending.erase(m_pending.begin());
        if (const Entry* entry = FindEntry(done.buildIndex))
            Activate(*entry);
        if (done.operation)
            done.operation->Complete();
        // An asynchronous load ends the pass. After a synchronous one the loop goes on, so
        // consecutive synchronous loads activate in the same pass.
        if (done.operation)
            return;
    }
}

void SceneLoader::Activate(const Entry& entry)
{
    if (Scene* old = m_world.activeScene()) {
        // Copied because sceneUnloaded is raised after the World has let go of the old scene.
        const std::string oldName = old->name;
        const int oldIndex = old->buildIndex;
        m_world.UnloadScene(*old);
        m_world.ForgetScene(*old);
        sceneUnloaded.Invoke(oldName, oldIndex);
    }
    Scene& scene = m_world.CreateScene(entry.name, entry.buildIndex);
    // Made active before the builder runs, so code that asks for the active scene while building
    // gets the new one.
    m_world.SetActiveScene(&scene);
    m_world.BeginBatch();
    entry.builder(scene);
    m_world.EndBatch();
    sceneLoaded.Invoke(scene, LoadSceneMode::Single);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", Application::secondsSinceLaunch());
    Debug::Log("scene " + entry.name + " active at " + seconds + " s");
}

void SceneManager::LoadScene(int buildIndex) { Engine::Current().scenes().LoadScene(buildIndex); }
void SceneManager::LoadScene(std::string_view name) { Engine::Current().scenes().LoadScene(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex)
{
    return Engine::Current().scenes().LoadSceneAsync(buildIndex);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name)
{
    return Engine::Current().scenes().LoadSceneAsync(name);
}
Scene& SceneManager::GetActiveScene() { return Engine::Current().scenes().activeScene(); }
int SceneManager::sceneCountInBuildSettings() { return Engine::Current().scenes().sceneCountInBuildSettings(); }
Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return Engine::Current().scenes().sceneLoaded; }
Event<const std::string&, int>& SceneManager::sceneUnloaded() { return Engine::Current().scenes().sceneUnloaded; }
