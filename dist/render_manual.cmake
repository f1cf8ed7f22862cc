# Renders a man page as plain 80-column text without overstrikes or escape
# sequences: cmake -DGROFF=... -DSOURCE=page.1 -DOUTPUT=page.txt -P render_manual.cmake
execute_process(
  COMMAND ${GROFF} -man -Tascii -P-c -P-b -P-u -rLL=78n -rcR=1 ${SOURCE}
  OUTPUT_VARIABLE text
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "groff failed on ${SOURCE}: ${errors}")
endif()
file(WRITE ${OUTPUT} "${text}")
