#include "wipe/wipe_failure.h"

#include <cstring>

namespace purgix {

std::string WipeReasonText(const WipeResult &result)
{
    switch (result.refusal) {
    case WipeRefusal::NotRegularFile: return "Not a regular file";
    case WipeRefusal::FileChanged: return "The file changed while it was being wiped";
    case WipeRefusal::None: break;
    }
    return result.error != 0 ? std::string(std::strerror(result.error)) : std::string();
}

} // namespace purgix
