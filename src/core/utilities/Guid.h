#pragma once

namespace PavroKit {

/// A new random GUID in its 36-character form, in lower case.
std::string NewGuid();

}
