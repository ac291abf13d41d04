/*
 * Reads the settings JSON into a BuildSettings and puts the file's path into each error, so a
 * caller can print the message as it stands.
 */
#include "app/BuildSettings.h"

#include <fstream>
#include <sstream>
#include <system_error>

JsonReadResult<BuildSettings> BuildSettings::Load(const std::filesystem::path& file)
{
    std::error_code ec;
    // On Linux a stream can open a folder and fail only on reading, so folders are turned away
    // first.
    if (std::filesystem::is_directory(file, ec))
        return {std::nullopt, "the build settings " + file.string() + " is a folder, not a file"};
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {std::nullopt, "cannot read the build settings " + file.string()};
    std::ostringstream text;
    text << in.rdbuf();
    JsonReadResult<BuildSettings> result = JsonUtility::FromJson<BuildSettings>(text.str());
    if (!result)
        result.error = file.string() + ": " + result.error;
    return result;
}
