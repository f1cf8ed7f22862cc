; A small demonstration script for the installer, not carried by the build
; (that is qorm_install.iss). It shows a window, asks where to put a note,
; writes the note there and says goodbye. Make an installer from it with
;   install-script install/script/demo.iss -o demo-install

        FINDBOOTDRIVE
        CLEARSCREEN
        BACKGROUND "\xB1\{80}", 3, 1
        TOPLINE 0, 7, "  Install engine demonstration"
        BOTTOMLINE 0, 7, "  ENTER continues, ESC leaves"
        REPAINT

welcome:
        WINDOW 10, 6, 60, 10, 7, 1, 1, 1, 32, 32, 32, 32, 32, 221, 222, " Welcome ", " ENTER to continue, ESC to exit "
        TEXT 12, 8, 0, 7, "This demonstration writes a short note to a directory"
        TEXT 12, 9, 0, 7, "of your choice and shows what the engine can do."
        WAITKEY 13, 27, 0, 0
        JUMPIFKEY 27, leave

        REPAINT
        WINDOW 10, 8, 60, 8, 7, 5, 1, 1, 32, 32, 32, 32, 32, 221, 222, " Destination ", " ENTER to continue, ESC to quit "
        TEXT 12, 10, 0, 7, "Where should the note go?"
        INPUT 15, 12, 50, 15, 5, "$BOOTDRIVE"
        JUMPIFKEY 27, leave
        SETVAR1 "$INPUTRESULT"
        WRITEFILE "$USERVAR1\\NOTE.TXT", 2, "A note written by the install engine.", "It can be deleted."

        REPAINT
        WINDOW 10, 8, 60, 6, 7, 3, 1, 1, 32, 32, 32, 32, 32, 221, 222, " Done ", " Press ESC to exit "
        TEXT 12, 10, 0, 7, "The note is in $USERVAR1"
        WAITKEY 27, 0, 0, 0

leave:
        CLEARSCREEN
        END
