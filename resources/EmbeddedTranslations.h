#pragma once

#include <cstddef>

/** The translation texts of resources/translations, compiled into the program by the build
    (see plugin/CMakeLists.txt). */
namespace EmbeddedTranslations
{
    struct Text
    {
        const char* data = nullptr;   // UTF-8, not null-terminated as far as size is concerned
        size_t size = 0;
    };

    /** The text of resources/translations/<name>.txt, or an empty Text when there is none. */
    Text find (const char* name);
}
