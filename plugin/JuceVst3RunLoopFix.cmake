# JUCE 7.0.5's VST3 wrapper (Linux) counts the open editors' host run loops in a multiset, but
# closing an editor erases every entry of its run loop, not one. Hosts hand all editors the same
# run loop, so once one editor of several closed, no run loop served the plug-in any more: the
# other open editors took no input and every message of the plug-in (program changes, redraws)
# waited until an editor opened again. Later JUCE versions erase a single entry.
#
# The VST3 target therefore compiles a copy of the system's wrapper, derived here at configure
# time with that one statement mended, instead of JUCE's own wrapper source; nothing else of JUCE
# is compiled differently. The copy keeps the original's line numbers.
function(ombrel_mend_juce_vst3_run_loops)
    if(NOT JUCE_VERSION VERSION_EQUAL 7.0.5 OR NOT CMAKE_SYSTEM_NAME MATCHES "Linux|BSD")
        return()
    endif()

    set(vst3_client juce_audio_plugin_client_VST3)
    get_target_property(vst3_client_sources ${vst3_client} INTERFACE_SOURCES)
    set(vst3_client_unit "${vst3_client_sources}")
    list(FILTER vst3_client_unit INCLUDE REGEX "/juce_audio_plugin_client_VST3\\.cpp$")
    list(LENGTH vst3_client_unit count)

    if(NOT count EQUAL 1)
        message(FATAL_ERROR "JUCE's VST3 wrapper source was not found among the sources of ${vst3_client}: "
            "the run-loop mend for JUCE 7.0.5 cannot be applied.")
    endif()

    get_filename_component(vst3_wrapper_dir "${vst3_client_unit}" DIRECTORY)
    set(vst3_wrapper_dir "${vst3_wrapper_dir}/VST3")
    set(vst3_wrapper "${vst3_wrapper_dir}/juce_VST3_Wrapper.cpp")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${vst3_client_unit}" "${vst3_wrapper}")

    file(READ "${vst3_client_unit}" unit_text)
    file(READ "${vst3_wrapper}" wrapper_text)

    set(faulty "refreshAttachedEventLoop ([this, runLoop] { hostRunLoops.erase (runLoop); });")
    set(mended "refreshAttachedEventLoop ([this, runLoop] { if (const auto it = hostRunLoops.find (runLoop); it != hostRunLoops.end()) hostRunLoops.erase (it); });")
    string(FIND "${wrapper_text}" "${faulty}" first)
    string(FIND "${wrapper_text}" "${faulty}" last REVERSE)

    if(NOT unit_text MATCHES "#include \"VST3/juce_VST3_Wrapper.cpp\"" OR first EQUAL -1 OR NOT first EQUAL last)
        message(FATAL_ERROR "JUCE 7.0.5's VST3 wrapper (${vst3_wrapper}) does not hold the expected code:\n"
            "  ${faulty}\n"
            "once, in unregisterHandlerForFrame. The run-loop mend cannot be applied; check whether this "
            "JUCE already erases a single entry there, and adapt or drop plugin/JuceVst3RunLoopFix.cmake.")
    endif()

    string(REPLACE "${faulty}" "${mended}" wrapper_text "${wrapper_text}")

    # Written only when it changes, so a configure run does not rebuild the wrapper.
    set(derived "${CMAKE_CURRENT_BINARY_DIR}/juce-vst3-wrapper/juce_audio_plugin_client_VST3.cpp")
    file(WRITE "${derived}.in" "${wrapper_text}")
    configure_file("${derived}.in" "${derived}" COPYONLY)

    # The copy's relative includes ("../utility/...") resolve from the original's folder.
    set_source_files_properties("${derived}" PROPERTIES INCLUDE_DIRECTORIES "${vst3_wrapper_dir}")

    list(TRANSFORM vst3_client_sources REPLACE ".*/juce_audio_plugin_client_VST3\\.cpp$" "${derived}")
    set_property(TARGET ${vst3_client} PROPERTY INTERFACE_SOURCES "${vst3_client_sources}")
endfunction()

ombrel_mend_juce_vst3_run_loops()
