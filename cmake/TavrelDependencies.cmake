# Keeps the client's libraries away from the database side.
#
# tavrel_forbid_database_includes(<target>): the build fails when a source of the target's folder
# includes a header of the database side.
# tavrel_check_forbidden_links(<target> <library>...): configuration fails when the target's link
# closure reaches one of the libraries. Call it once every target exists.

set(TAVREL_DATABASE_INCLUDES "[\"<](platform/data/|platform/rpc/server/|schema/|server/core/|server/services/|QSql|QtSql|ibase\\.h)")

function(tavrel_forbid_database_includes target)
  get_target_property(folder ${target} SOURCE_DIR)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.h" "${folder}/*.cpp")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} "-DFOLDER=${folder}" "-DFORBIDDEN=${TAVREL_DATABASE_INCLUDES}" "-DSTAMP=${stamp}"
            -P "${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake"
    DEPENDS ${sources} "${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake"
    COMMENT "Checking what ${target} includes"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_includes)
endfunction()

function(_tavrel_link_closure target out)
  set(seen "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending item)
    if(item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(TARGET ${item})
      get_target_property(aliased ${item} ALIASED_TARGET)
      if(aliased)
        list(APPEND pending ${aliased})
      endif()
      foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(libs ${item} ${property})
        if(libs)
          foreach(lib IN LISTS libs)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
            list(APPEND pending ${lib})
          endforeach()
        endif()
      endforeach()
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(tavrel_check_forbidden_links target)
  _tavrel_link_closure(${target} closure)
  foreach(forbidden IN LISTS ARGN)
    if(forbidden IN_LIST closure)
      message(FATAL_ERROR "${target} não pode depender de ${forbidden} (o programa cliente não acessa o banco de dados).")
    endif()
  endforeach()
endfunction()
