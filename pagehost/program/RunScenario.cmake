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
file(MAKE_DIRECTORY ${root})
file(COPY ${DEMO_DIR}/ DESTINATION ${root} PATTERN scenarios EXCLUDE)
# Folders of the unit that hold nothing in the demo tree.
file(MAKE_DIRECTORY "${root}/HVRFlash/$HVR$" "${root}/Storagecard" "${root}/PageHost")
file(GLOB modules ${MODULE_DIR}/*.dll ${MODULE_DIR}/*.QPage)
if(modules)
  file(COPY ${modules} DESTINATION ${root}/PageHost)
endif()

set(golden_option)
if("$ENV{HVR_UPDATE_GOLDEN}" STREQUAL "1")
  set(golden_option --update-golden)
endif()

execute_process(
  COMMAND ${PAGEHOST} --root ${root} --scenario ${SCENARIO} --snapshots ${WORK_DIR}/snapshots ${golden_option}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the scenario ${SCENARIO} failed (exit ${result})")
endif()
