# The update server setting is the base of the update checker's requests and of the addresses
# that the About link and the update notice's download button open in the browser, and it is
# compiled in as a C string. Only a plain web address fits all of that: http or https, a host,
# an optional port and an optional path, with no user name, password, query or quote.

# Sets <result_var> to an empty string when <address> is accepted, else to the reason.
function(ombrel_check_update_server address result_var)
    set(reason "")

    if(NOT address MATCHES "^[A-Za-z][A-Za-z0-9+.-]*:")
        set(reason "it has no scheme; use http:// or https://")
    elseif(NOT address MATCHES "^[Hh][Tt][Tt][Pp][Ss]?://")
        string(REGEX MATCH "^[^:]*" scheme "${address}")
        set(reason "the scheme \"${scheme}\" is not accepted; only http and https are")
    elseif(NOT address MATCHES "^[A-Za-z]+://[A-Za-z0-9.-]*[A-Za-z0-9](:[0-9]+)?(/[A-Za-z0-9._~%/-]*)?$")
        set(reason "it is not a plain web address (scheme://host[:port][/path], letters, digits and . - _ ~ % / only)")
    endif()

    set(${result_var} "${reason}" PARENT_SCOPE)
endfunction()

# Stops the configuration with a clear message when <address> is not accepted.
function(ombrel_require_update_server address)
    ombrel_check_update_server("${address}" reason)

    if(NOT reason STREQUAL "")
        message(FATAL_ERROR "OMBREL_UPDATE_SERVER=\"${address}\" is refused: ${reason}. "
                            "It must be an http:// or https:// address, for example https://updates.example.com "
                            "or http://127.0.0.1:8000.")
    endif()
endfunction()
