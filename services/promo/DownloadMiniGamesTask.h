#pragma once
// One game's share of a more-games download pass: its slider picture, then its icon, each into
// the data folder under the game's position in the configured list ("/AD" + i + ".jpg" and
// "/AD" + i + "_I.png"). When the last icon of the list has arrived, the player record takes
// the list and its version, so the slider offers exactly what was fully downloaded.

#include <cstddef>
#include <string>

class Component;

class DownloadMiniGamesTask {
public:
    // Icons that arrived since the process started; never reset, changed on the main thread only.
    static inline int count = 0;

    std::string link;  // picture source
    std::string icon;  // icon source
    std::string pkg;
    int fileIndex = 0;

    // Starts the downloads on `owner`'s routines (a component that outlives the scene).
    DownloadMiniGamesTask(Component& owner, std::string link, std::string icon, std::string pkg, int fileIndex);

    static std::string PictureFile(int fileIndex) { return "/AD" + std::to_string(fileIndex) + ".jpg"; }
    static std::string IconFile(int fileIndex) { return "/AD" + std::to_string(fileIndex) + "_I.png"; }
    // Every picture and icon of the first `games` entries of a list is in the data folder.
    static bool FilesPresent(std::size_t games);
    // The part of a package name after its last ".".
    static std::string ShortName(const std::string& package);
};
