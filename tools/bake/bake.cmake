# trinka_bake(tool output comment): runs a baker off screen and adds a rule that makes
# ${TRINKA_GENERATED_DIR}/output, for a library of the calling folder to compile.
set(TRINKA_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
function(trinka_bake tool output comment)
  set(baked ${TRINKA_GENERATED_DIR}/${output})
  add_custom_command(OUTPUT ${baked}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:${tool}> ${baked}
    DEPENDS ${tool}
    COMMENT ${comment})
endfunction()
