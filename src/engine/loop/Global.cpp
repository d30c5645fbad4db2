#include "engine/loop/Global.h"

namespace Engine::Detail {

namespace {

std::vector<void (*)()>& Releases() {
    // Never destroyed: what is left at exit belongs to no launch, and must not depend on the order of static teardown.
    static auto& releases = *new std::vector<void (*)()>;
    return releases;
}

}

void AdoptGlobal(void (*release)()) {
    Releases().push_back(release);
}

void ReleaseGlobals() {
    // A destructor may reach for another global and so bring it back; the loop then ends that one too.
    while (!Releases().empty()) {
        const auto release = Releases().back();
        Releases().pop_back();
        release();
    }
}

}
