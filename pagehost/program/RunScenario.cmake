# Runs one demo scenario: copies the demo tree into a fresh root, the built
# services and plug-ins into its program folder, and runs the program on it.
#   cmake -DPAGEHOST=... -DDEMO_DIR=... -DMODULE_DIR=... -DSCENARIO=... -DWORK_DIR=...
#         -P RunScenario.cmake
# The environment variable HVR_UPDATE_GOLDEN=1 rewrites the scenario's golden
# text dumps (demo/scenarios/golden/STEM/) instead of comparing them:
#   HVR_UPDATE_GOLDEN=1 ctest --preset asan -L scenarios
foreach(variable PAGEHOST DEMO_DIR MODULE_DIR SCENARIO WORK_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "RunScenario.cmake needs -D${variable}=...")
  endif()
endforeach()

set(root ${WORK_DIR}/root)
file(REMOVE_RECURSE ${WORK_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/MakeUnit.cmake)
hvr_make_unit(${root} ${DEMO_DIR} ${MODULE_DIR})

set(golden_option)
if("$ENV{HVR_UPDATE_GOLDEN}" STREQUAL "1")
  set(golden_option --update-golden)
endif()

execute_process(
  COMMAND ${PAGEHOST} --root ${root} --scenario ${SCENARIO} --snapshots ${WORK_DIR}/snapshots ${golden_option}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}${err}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the scenario ${SCENARIO} failed (exit ${result})")
endif()

# The demo unit is whole: no page asks for a file it lacks, no file change fails.
string(REGEX MATCHALL "warning: [^\n]*" warnings "${err}")
if(warnings)
  list(JOIN warnings "\n  " warnings)
  message(FATAL_ERROR "the scenario ${SCENARIO} warned (add the demo file, or mend the page):\n  ${warnings}")
endif()

# No demo text may be cut, drawn as empty boxes or lie under another control:
# the dump marks a shown text wider than its room, one with characters no
# installed font has, and a control over another's text (unless the page's
# own code placed both, which the demo cannot mend).
file(GLOB dumps ${WORK_DIR}/snapshots/*.txt)
set(marked)
foreach(dump IN LISTS dumps)
  file(STRINGS ${dump} lines REGEX "cut-to=|no-glyph=|covers=")
  foreach(line IN LISTS lines)
    if(line MATCHES "cut-to=|no-glyph=" OR NOT line MATCHES "placed-by-page$")
      get_filename_component(name ${dump} NAME)
      string(APPEND marked "\n  ${name}: ${line}")
    endif()
  endforeach()
endforeach()
if(marked)
  message(FATAL_ERROR "texts cut, without glyphs or covered in the snapshots of ${SCENARIO} (size the demo layout or text):${marked}")
endif()
