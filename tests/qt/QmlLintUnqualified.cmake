# Runs qmllint over the window's QML files, resolving the Ostrel module as the build made it, and
# fails when a file reads a name qmllint cannot place (an "Unqualified access" warning): such a name
# only works through a context property or a delegate's context, which the files must not rely on.
# Other qmllint findings are printed for review.
#
# cmake -DQMLLINT=... -DMODULE_PARENT=<folder holding Ostrel/qmldir> -DQT_QML_DIR=... -DRCC_DIR=...
#       -DSOURCE_DIR=<apps/qt> -P QmlLintUnqualified.cmake
file(GLOB qml_files ${SOURCE_DIR}/qml/*.qml ${SOURCE_DIR}/dev/*.qml)
if(NOT qml_files)
  message(FATAL_ERROR "no QML files under ${SOURCE_DIR}/qml")
endif()
file(GLOB resource_files ${RCC_DIR}/qmake_Ostrel.qrc ${RCC_DIR}/ostrel_qt_qml_raw_qml_*.qrc)
set(resource_args "")
foreach(resource ${resource_files})
  list(APPEND resource_args --resource ${resource})
endforeach()
execute_process(
  COMMAND ${QMLLINT} --bare -I ${MODULE_PARENT} -I ${QT_QML_DIR} ${resource_args} ${qml_files}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
message("${output}")
if(NOT result MATCHES "^[0-9]+$")
  message(FATAL_ERROR "qmllint did not run: ${result}")
endif()
string(REGEX MATCHALL "Warning: [^\n]*Unqualified access" unqualified "${output}")
list(LENGTH unqualified count)
list(LENGTH qml_files checked)
if(count GREATER 0)
  message(FATAL_ERROR "qmllint: ${count} unqualified access(es) in apps/qt/qml")
endif()
message("qmllint: ${checked} files, no unqualified access")
