#pragma once

#include <optional>
#include <string>
#include <string_view>

// Conversion between the Windows-1252 bytes of records and UTF-8 for the outside world.
namespace vorlane {

std::string Cp1252ToUtf8(std::string_view bytes);
// Characters without a Windows-1252 byte become '?'; malformed UTF-8 bytes likewise.
std::string Utf8ToCp1252(std::string_view utf8);
// True when the bytes are well-formed UTF-8 (plain ASCII is).
bool IsValidUtf8(std::string_view bytes);
// The Windows-1252 form of well-formed UTF-8, or nothing when a character has none.
std::optional<std::string> Utf8ToCp1252Exact(std::string_view utf8);

// File names kept in records (a page layout's bitmap file) are Windows-1252 bytes like every
// record text; the file system takes UTF-8. These two are the crossing in both directions.
std::string RecordFileNameToPath(std::string_view recordName);
// Nothing when the path holds a character that Windows-1252 cannot write (or is not UTF-8):
// such a file cannot be named in a record.
std::optional<std::string> PathToRecordFileName(std::string_view path);

} // namespace vorlane
