#pragma once

namespace Engine::BuildInfo {

std::string_view Version();
/// The folder that the program was built from, whose "content" is the default content.
std::string_view SourceFolder();

}
