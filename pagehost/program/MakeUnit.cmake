# A unit's file tree for the pagehost program: the demo's folders (without its
# scenarios), the unit's folders that start empty (the flash folder's "$HVR$"
# and the storage card), and the built program, its libraries, the services
# and the plug-ins in the program folder PageHost/.
#   cmake -DUNIT_DIR=... -DDEMO_DIR=... -DMODULE_DIR=... -P MakeUnit.cmake
# or include() it and call hvr_make_unit(UNIT_DIR DEMO_DIR MODULE_DIR).
# The tree is made afresh: what a run left in it before goes.

function(hvr_make_unit unit demo modules_dir)
  file(REMOVE_RECURSE ${unit})
  file(MAKE_DIRECTORY ${unit})
  file(COPY ${demo}/ DESTINATION ${unit} PATTERN scenarios EXCLUDE)
  file(MAKE_DIRECTORY "${unit}/HVRFlash/$HVR$" "${unit}/Storagecard" "${unit}/PageHost")
  file(GLOB modules ${modules_dir}/*.dll ${modules_dir}/*.QPage ${modules_dir}/lib*.so ${modules_dir}/pagehost)
  if(modules)
    file(COPY ${modules} DESTINATION ${unit}/PageHost)
  endif()
endfunction()

if(DEFINED UNIT_DIR)
  foreach(variable DEMO_DIR MODULE_DIR)
    if(NOT DEFINED ${variable})
      message(FATAL_ERROR "MakeUnit.cmake needs -D${variable}=...")
    endif()
  endforeach()
  hvr_make_unit(${UNIT_DIR} ${DEMO_DIR} ${MODULE_DIR})
endif()
