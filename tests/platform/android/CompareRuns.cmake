# Plays one script with the script runner and through JNI in a JVM, and
# checks that both print the same dumps and leave the same save files (also
# after the exit saving, which the JVM runs at its end as a phone's process
# would).
# Called with RUNNER, JAVA, LIBRARY_PATH, CLASSPATH, ASSETS, SCRIPT, WORK,
# PRELOAD (may be empty).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/runner ${WORK}/jni ${WORK}/screens)
# The runner's screenshots (its software painter) land in screens/, where the
# JVM compares its GL frames with them.
execute_process(COMMAND ${RUNNER} --assets ${ASSETS} --writable ${WORK}/runner ${SCRIPT}
  WORKING_DIRECTORY ${WORK}/screens
  RESULT_VARIABLE result OUTPUT_VARIABLE runner_out ERROR_VARIABLE runner_err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the script runner failed (${result}): ${runner_err}")
endif()
set(env_args)
if(PRELOAD)
  list(APPEND env_args "LD_PRELOAD=${PRELOAD}" "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env_args}
    ${JAVA} -Xcheck:jni -Djava.awt.headless=true -Djava.library.path=${LIBRARY_PATH}
    -Dquillmoor.screenshots=${WORK}/screens -cp ${CLASSPATH}
    org.quillmoor.test.GameActivityTest ${ASSETS} ${WORK}/jni script ${SCRIPT}
  RESULT_VARIABLE result OUTPUT_VARIABLE jni_out ERROR_VARIABLE jni_err TIMEOUT 240)
message("${jni_err}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the JNI run failed (${result})")
endif()
if(jni_err MATCHES "WARNING in native method|FATAL ERROR in native method")
  message(FATAL_ERROR "-Xcheck:jni reported misuse of JNI")
endif()
# The partition's line goes to standard output, which the JVM buffers apart
# from Java's: where it falls among the dumps differs, so it is left out.
foreach(run runner_out jni_out)
  string(REGEX REPLACE "returning board number [0-9]+\n" "" ${run} "${${run}}")
endforeach()
file(WRITE ${WORK}/runner.txt "${runner_out}")
file(WRITE ${WORK}/jni.txt "${jni_out}")
if(NOT runner_out STREQUAL jni_out)
  message(FATAL_ERROR "the dumps differ: compare ${WORK}/runner.txt and ${WORK}/jni.txt")
endif()
string(REGEX MATCHALL "\n" lines "${runner_out}")
list(LENGTH lines count)
# diff, not CMake's file commands: the save files' names begin with a backslash.
execute_process(COMMAND diff -r ${WORK}/runner ${WORK}/jni RESULT_VARIABLE differ OUTPUT_VARIABLE diff_out)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the save files differ between the runner and JNI: ${diff_out}")
endif()
file(GLOB saves ${WORK}/runner/*)
list(LENGTH saves save_count)
if(save_count EQUAL 0)
  message(FATAL_ERROR "the script runner left no save file")
endif()
message("the same ${count} dump lines and ${save_count} save files from the runner and through JNI")
