# Which update server settings the configuration accepts. Run with cmake -P, given
# OMBREL_SOURCE_DIR (the checkout), OMBREL_WORK_DIR (a scratch folder) and OMBREL_GENERATOR.
include("${OMBREL_SOURCE_DIR}/cmake/OmbrelUpdateServer.cmake")

set(accepted
    "https://updates.halvex.invalid"
    "http://127.0.0.1:8000"
    "HTTP://Example.COM"
    "https://updates.example.com/ombrel/"
    "http://localhost")

set(refused
    ""
    "updates.example.com"
    "ftp://example.com"
    "file:///etc/passwd"
    "javascript:alert(1)"
    "mailto:sales@example.com"
    "httpx://example.com"
    "https:example.com"
    "https://"
    "http://:8000"
    "https://user:secret@example.com"
    "https://example.com/a b"
    "https://example.com/?q=1"
    "https://example.com/#top"
    "https://example.com/\"quoted"
    "https://example.com\\x"
    "https://example.com:port")

set(failures "")

foreach(address IN LISTS accepted)
    ombrel_check_update_server("${address}" reason)
    if(NOT reason STREQUAL "")
        string(APPEND failures "\n  \"${address}\" should be accepted, got: ${reason}")
    endif()
endforeach()

foreach(address IN LISTS refused)
    ombrel_check_update_server("${address}" reason)
    if(reason STREQUAL "")
        string(APPEND failures "\n  \"${address}\" should be refused")
    endif()
endforeach()

# The message names the scheme it refuses.
ombrel_check_update_server("ftp://example.com" reason)
if(NOT reason MATCHES "\"ftp\".*only http and https")
    string(APPEND failures "\n  the refusal of ftp does not name the scheme: ${reason}")
endif()

# The project's own configuration stops on a refused setting, before anything is built.
set(scratch "${OMBREL_WORK_DIR}/refused-update-server")
file(REMOVE_RECURSE "${scratch}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${OMBREL_SOURCE_DIR}" -B "${scratch}" -G "${OMBREL_GENERATOR}"
            "-DOMBREL_UPDATE_SERVER=file:///etc/passwd"
    RESULT_VARIABLE configureResult
    OUTPUT_VARIABLE configureOutput
    ERROR_VARIABLE configureOutput)
file(REMOVE_RECURSE "${scratch}")

string(REGEX REPLACE "[ \t\r\n]+" " " configureOutput "${configureOutput}")
if(configureResult EQUAL 0)
    string(APPEND failures "\n  configuring with OMBREL_UPDATE_SERVER=file:///etc/passwd succeeded")
elseif(NOT configureOutput MATCHES "OMBREL_UPDATE_SERVER=\"file:///etc/passwd\" is refused: the scheme \"file\"")
    string(APPEND failures "\n  configuring with a file address failed without saying why: ${configureOutput}")
endif()

if(NOT failures STREQUAL "")
    message(FATAL_ERROR "Update server settings:${failures}")
endif()
