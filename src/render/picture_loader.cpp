#include "render/picture_loader.h"

#include "core/codepage.h"

#include <filesystem>
#include <system_error>

namespace vorlane {

namespace {

bool IsFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

} // namespace

std::optional<PictureRef> FilePictureLoader::Load(const std::string& recordName) const {
    std::string path = RecordFileNameToPath(recordName);
    // A file whose name was written in Windows-1252 on this disk (copied from an old
    // medium, say) is still the one the record means.
    if (!IsFile(path) && path != recordName && IsFile(recordName))
        path = recordName;
    if (!IsFile(path))
        return std::nullopt;
    return PictureRef{m_nextId++, path};
}

} // namespace vorlane
