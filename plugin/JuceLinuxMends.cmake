# Faults of JUCE 7.0.5 on Linux that the plug-in's users meet. JUCE comes from the system and is
# never copied into the repository: each mend below derives, at configure time, a copy of the one
# JUCE source concerned with the faulty statements replaced, and compiles that copy in place of the
# original in the plug-in's targets; the test host's own copy of JUCE is left as it is. The
# configure step fails when the expected code is not found, so a different JUCE is never patched
# blindly. Each copy keeps the original's line numbers.
if(NOT JUCE_VERSION VERSION_EQUAL 7.0.5 OR NOT CMAKE_SYSTEM_NAME MATCHES "Linux|BSD")
    return()
endif()

# Writes the JUCE file "source" to "output" with each "expected" text (which must occur exactly
# once) replaced by the "replacement" that follows it. The output is rewritten only when it
# changes, so configuring again rebuilds nothing.
function(ombrel_derive_juce_source output source)
    file(READ "${source}" text)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
    # Read through ARGV<n>: the C++ texts hold semicolons, which a list would split.
    math(EXPR last_index "${ARGC} - 1")

    foreach(index RANGE 2 ${last_index} 2)
        math(EXPR replacement_index "${index} + 1")
        set(expected "${ARGV${index}}")
        set(replacement "${ARGV${replacement_index}}")
        string(FIND "${text}" "${expected}" first)
        string(FIND "${text}" "${expected}" last REVERSE)

        if(first EQUAL -1 OR NOT first EQUAL last)
            message(FATAL_ERROR "${source} does not hold this code exactly once:\n  ${expected}\n"
                "This is not the JUCE 7.0.5 the mends in plugin/JuceLinuxMends.cmake were made for: "
                "check whether this JUCE still has the fault, then adapt or drop the mend.")
        endif()

        string(REPLACE "${expected}" "${replacement}" text "${text}")
    endforeach()

    file(WRITE "${output}.in" "${text}")
    configure_file("${output}.in" "${output}" COPYONLY)
endfunction()

set(ombrel_juce_mends_dir "${CMAKE_CURRENT_BINARY_DIR}/juce-mends")

# Sets "result_var" to the one source of the JUCE module target "target" whose path ends in
# "/file_name", or stops the configuration when there is not exactly one.
function(ombrel_find_juce_unit result_var target file_name)
    get_target_property(sources ${target} INTERFACE_SOURCES)
    string(REPLACE "." "\\." pattern "/${file_name}$")
    list(FILTER sources INCLUDE REGEX "${pattern}")
    list(LENGTH sources count)

    if(NOT count EQUAL 1)
        message(FATAL_ERROR "${file_name} was not found among the sources of ${target}: "
            "the mends in plugin/JuceLinuxMends.cmake cannot be applied.")
    endif()

    set(${result_var} "${sources}" PARENT_SCOPE)
endfunction()

# Makes the plug-in client target of the format "kind" compile, in place of the client's unit
# "unit_name" (which holds the wrapper "wrapper", a path from the client's folder), the file named
# in "copy_var": the caller derives it from the wrapper named in "wrapper_var". Only that format's
# target builds the wrapper, so no other target sees the change.
function(ombrel_replace_juce_plugin_wrapper kind unit_name wrapper wrapper_var copy_var)
    set(client juce_audio_plugin_client_${kind})
    get_target_property(client_sources ${client} INTERFACE_SOURCES)
    ombrel_find_juce_unit(unit ${client} ${unit_name})
    file(READ "${unit}" unit_text)
    string(FIND "${unit_text}" "#include \"${wrapper}\"" include_at)

    if(include_at EQUAL -1)
        message(FATAL_ERROR "${unit} no longer includes ${wrapper}: "
            "the wrapper mends in plugin/JuceLinuxMends.cmake cannot be applied.")
    endif()

    get_filename_component(client_dir "${unit}" DIRECTORY)
    get_filename_component(wrapper_dir "${client_dir}/${wrapper}" DIRECTORY)
    set(derived "${ombrel_juce_mends_dir}/${unit_name}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${unit}")

    # The copy's relative includes ("../utility/...") resolve from the original's folder.
    set_source_files_properties("${derived}" PROPERTIES COMPILE_OPTIONS "-iquote${wrapper_dir}")

    string(REPLACE "." "\\." unit_pattern "/${unit_name}$")
    list(TRANSFORM client_sources REPLACE ".*${unit_pattern}" "${derived}")
    set_property(TARGET ${client} PROPERTY INTERFACE_SOURCES "${client_sources}")

    set(${wrapper_var} "${client_dir}/${wrapper}" PARENT_SCOPE)
    set(${copy_var} "${derived}" PARENT_SCOPE)
endfunction()

#===================================================================================================
# The VST3 wrapper.
#
# 1. It counts the open editors' host run loops in a multiset, but closing an editor erased every
# entry of its run loop, not one. Hosts hand all editors the same run loop, so once one editor of
# several closed, no run loop served the plug-in any more: the other open editors took no input
# and every message of the plug-in (program changes, redraws) waited until an editor opened again.
# Later JUCE versions erase a single entry.
#
# 2. Hosts ask which parameter stands for a MIDI controller of a channel; the wrapper read its
# table with the numbers as given, so a host asking past the table (Steinberg's validator asks for
# controller 130 of a 130-entry table) read outside it and got another entry, or worse. A number
# outside the table now has no assignment.
ombrel_replace_juce_plugin_wrapper(VST3 juce_audio_plugin_client_VST3.cpp "VST3/juce_VST3_Wrapper.cpp" wrapper copy)
ombrel_derive_juce_source("${copy}" "${wrapper}"
    "refreshAttachedEventLoop ([this, runLoop] { hostRunLoops.erase (runLoop); });"
    "refreshAttachedEventLoop ([this, runLoop] { if (const auto it = hostRunLoops.find (runLoop); it != hostRunLoops.end()) hostRunLoops.erase (it); });"
    "        resultID = midiControllerToParameter[channel][midiControllerNumber];"
    "        if (! isPositiveAndBelow ((int) channel, (int) numMIDIChannels) || ! isPositiveAndBelow ((int) midiControllerNumber, (int) Vst::kCountCtrlNumber)) { return kResultFalse; } resultID = midiControllerToParameter[channel][midiControllerNumber];")

#===================================================================================================
# 3. The VST2 wrapper. On Linux the host's thread is the plug-in's message thread while an editor
# is open, and the plug-in's own message thread is stopped; that thread starts again when the last
# holder of the host-driven event loop goes, the editor being one.
# - Closing the editor while one of its components was modal (a field being edited) only ended the
#   modal state and left the deletion to the wrapper's timer. The host drives no messages once the
#   editor is closed, so that timer never fired: the editor stayed, the plug-in's message thread
#   stayed stopped, and every message of the plug-in (MIDI program changes, parameter updates)
#   waited until the editor was opened again or the plug-in closed. No modal loop runs inside a
#   Linux plug-in, so the editor is now deleted at once, while the host's thread is still the
#   message thread.
# - Closing the plug-in with its editor open deleted the editor on the host's thread, and dropping
#   the editor released the event loop and restarted the plug-in's message thread in the middle of
#   the deletion: both threads then ran the editor's teardown and the modal components' update at
#   once. The loop is now held until the deletion is over.
ombrel_replace_juce_plugin_wrapper(VST juce_audio_plugin_client_VST2.cpp "VST/juce_VST_Wrapper.cpp" wrapper copy)
ombrel_derive_juce_source("${copy}" "${wrapper}"
    "       #endif\n\n        deleteEditor (true);\n"
    "       #endif\n\n        deleteEditor (false);\n"
    "        if (MessageManager::getInstance()->isThisTheMessageThread())\n            deleteEditor (false);\n"
    "        if (MessageManager::getInstance()->isThisTheMessageThread())\n            { const auto holdLoop = editorComp != nullptr ? std::make_unique<SharedResourcePointer<HostDrivenEventLoop>>() : nullptr; deleteEditor (false); }\n")

#===================================================================================================
# 4. The X11 windowing keeps one parent-window position for all embedded windows of the process:
# that of whichever editor's window last had its bounds read (on a click, or when the pointer
# enters it). Every open editor computed its screen position from that one, so to JUCE all of
# them lay on top of each other, and pointer input over one editor went to the editor brought to
# the front last: after a click in one editor (a theme chosen in its preferences, say), moving the
# pointer over another one hovered the first one's components instead. Each window now keeps the
# parent position read with its own bounds.
function(ombrel_mend_juce_embedded_window_positions)
    ombrel_find_juce_unit(unit juce_gui_basics juce_gui_basics/juce_gui_basics.cpp)
    get_filename_component(module_dir "${unit}" DIRECTORY)

    ombrel_derive_juce_source("${ombrel_juce_mends_dir}/juce_linux_Windowing.cpp"
        "${module_dir}/native/juce_linux_Windowing.cpp"
        "auto physicalParentPosition = XWindowSystem::getInstance()->getPhysicalParentScreenPosition();"
        "auto physicalParentPosition = physicalParentScreenPosition;"
        "auto physicalBounds = XWindowSystem::getInstance()->getWindowBounds (windowH, parentWindow);"
        "auto physicalBounds = XWindowSystem::getInstance()->getWindowBounds (windowH, parentWindow); physicalParentScreenPosition = XWindowSystem::getInstance()->getPhysicalParentScreenPosition();"
        "    Rectangle<int> bounds;"
        "    Rectangle<int> bounds; Point<int> physicalParentScreenPosition;")

    # The module's unit, derived at the end of this file, includes the mended copy beside it.
    set(ombrel_juce_gui_unit_includes ${ombrel_juce_gui_unit_includes}
        "#include \"native/juce_linux_Windowing.cpp\"" "#include \"juce_linux_Windowing.cpp\"" PARENT_SCOPE)
endfunction()

ombrel_mend_juce_embedded_window_positions()

#===================================================================================================
# 5. When a window gets the keyboard back, JUCE hands it to the component that had it when the
# window lost it, even when a component of the window has taken it since. Under a window manager
# every click into an embedded editor sends the X focus away from the editor's window (the manager
# focuses the host's window) and back (the clicked component asks for it), and the focus-in event
# comes after the click was handled. Once a component held the keyboard at such a loss (the first
# button does, after a click on a part of the editor that takes no keys, such as the corner grip),
# every later click had the keys taken from the component it gave them to: a value box opened by
# a click showed its text selected and got no key. A component of the window that holds the
# keyboard now keeps it.
function(ombrel_mend_juce_focus_regain)
    ombrel_find_juce_unit(unit juce_gui_basics juce_gui_basics/juce_gui_basics.cpp)
    get_filename_component(module_dir "${unit}" DIRECTORY)

    ombrel_derive_juce_source("${ombrel_juce_mends_dir}/juce_ComponentPeer.cpp"
        "${module_dir}/windows/juce_ComponentPeer.cpp"
        "void ComponentPeer::handleFocusGain()\n{\n    if (component.isParentOf (lastFocusedComponent)"
        "void ComponentPeer::handleFocusGain()\n{\n    if (component.hasKeyboardFocus (true)) {} else if (component.isParentOf (lastFocusedComponent)")

    set(ombrel_juce_gui_unit_includes ${ombrel_juce_gui_unit_includes}
        "#include \"windows/juce_ComponentPeer.cpp\"" "#include \"juce_ComponentPeer.cpp\"" PARENT_SCOPE)
endfunction()

ombrel_mend_juce_focus_regain()

#===================================================================================================
# 6. JUCE installs X error handlers only in a standalone application. Inside a plug-in, an X error
# on JUCE's own connection went to the host's handler, which ends the process (GTK's, or Xlib's
# default): a request on a window that another client had just destroyed (the desktop's active
# window that the foreground check reads, the focus window that XEmbed focus handling walks up
# from) took the host down. Once the connection is open, and after JUCE's check of shared-memory
# images (which traps its own errors through the process-wide handler), the connection's errors
# are dropped by fendle::XErrorGate; every failing call still returns its failure.
function(ombrel_mend_juce_x_errors)
    ombrel_find_juce_unit(unit juce_gui_basics juce_gui_basics/juce_gui_basics.cpp)
    get_filename_component(module_dir "${unit}" DIRECTORY)

    ombrel_derive_juce_source("${ombrel_juce_mends_dir}/juce_linux_XWindowSystem.cpp"
        "${module_dir}/native/x11/juce_linux_XWindowSystem.cpp"
        "*/\n\nnamespace juce\n{"
        "*/\n#include \"framework/core/platform/FendleXErrorGate.h\"\nnamespace juce\n{"
        "    displayVisuals = std::make_unique<DisplayVisuals> (display);"
        "    fendle::XErrorGate::install (display); displayVisuals = std::make_unique<DisplayVisuals> (display);")

    set(ombrel_juce_gui_unit_includes ${ombrel_juce_gui_unit_includes}
        "#include \"native/x11/juce_linux_XWindowSystem.cpp\"" "#include \"juce_linux_XWindowSystem.cpp\"" PARENT_SCOPE)
endfunction()

ombrel_mend_juce_x_errors()

#===================================================================================================
# The GUI module's unit, derived once with the includes of the mended copies above replaced by
# those copies, which lie beside it; its other relative includes resolve from the module's folder.
# The plug-in's shared-code library compiles it in place of the original.
function(ombrel_derive_juce_gui_unit)
    ombrel_find_juce_unit(unit juce_gui_basics juce_gui_basics/juce_gui_basics.cpp)
    get_filename_component(module_dir "${unit}" DIRECTORY)

    set(derived "${ombrel_juce_mends_dir}/juce_gui_basics.cpp")
    ombrel_derive_juce_source("${derived}" "${unit}" ${ombrel_juce_gui_unit_includes})
    set_source_files_properties("${derived}" PROPERTIES COMPILE_OPTIONS "-iquote${module_dir}")

    set_source_files_properties("${unit}" PROPERTIES HEADER_FILE_ONLY TRUE)
    target_sources(Ombrel PRIVATE "${derived}")
endfunction()

ombrel_derive_juce_gui_unit()
