// The standard message table: the viewer's prompt lines, the key prompts of
// the error dialog and its eighteen messages of a title and three lines.
#include "install/engine/script_image.h"

namespace {

// A text has no key but its position, so the order is part of the data. Message m, counted from 0,
// has its title at 12 + 4 * m and its three lines in the next three slots: "Access denied" is m =
// 2, so its title is entry 20 and its lines are 21 to 23. A line added, dropped or joined to its
// neighbour by a lost comma shifts every text after it. More than message_count strings do not
// compile, but fewer do: the slots left over at the end become empty views. Reword a text in place
// and keep three lines under each title.
constexpr std::array<std::string_view, message_count> messages = {
    // 0..6: the text viewer.
    " Press: ESC - return, F8 - print file, F4 - search for text.",
    " Press: PgDn - next page, ESC - return, F4 - search, F8 - print",
    " Press: PgUp - previous page, ESC - return, F4 - search, F8 - print",
    " Press: PgUp/PgDn - previous/next page, ESC - return, F8 - print",
    " Please select a printer port:  A=LPT1  B=LPT2  C=LPT3  D=COM1  E=COM2",
    " Enter text to search for: ------------------------------",
    " Press a key to continue display of search results, ESC to stop",
    // 7..11: key prompts of the error dialog.
    "Press ENTER to retry operation, ESC to quit",
    "Press ESC to quit",
    "Do you wish to overwrite this file? (Y/N)",
    "Do you wish to continue this installation? (Y/N)",
    "Press any key to continue",
    // 12..83: title and three lines per message.
    "Cannot locate file:",
    "INSTALL can not find the file shown above. As this file is important",
    "to a successful installation, please press ESC to quit now, check the",
    "files on your installation disk and run INSTALL again.",
    "Path not found",
    "INSTALL cannot find a drive path that it expected. This could be due",
    "to an improperly entered filespec during the installation. Please",
    "quit, check your installation instructions, and run INSTALL again.",
    "Access denied",
    "INSTALL cannot gain write access to the disk you are trying to",
    "install to. Please quit now and check your disk permissions, or",
    "run INSTALL again and select a different disk to install to.",
    "Too many files open at once",
    "This is a DOS error that probably means that you need to increase",
    "the number of FILES= in your CONFIG.SYS file. Please quit now and",
    "edit your CONFIG.SYS file to have at least a \"FILES=30\" statement.",
    "This disk is full!",
    "The disk you are installing to does not have enough space to",
    "hold the files necessary for a complete installation. Please",
    "press ESC to quit, free up some disk space, and run INSTALL again.",
    "This disk is write-protected",
    "INSTALL needs to write to this disk and DOS has reported that this",
    "disk is write-protected. Please quit now and remove any protect",
    "tabs. Or, when you run INSTALL again, select a different disk.",
    "Drive is not ready",
    "The disk INSTALL is trying to use is not ready for reading or",
    "writing. Please make sure there is a disk in the drive and press",
    "ENTER to retry, or quit now and select a different disk next time.",
    "Disk Error",
    "DOS has reported that the disk INSTALL is trying to access has",
    "a problem. This could indicate a bad or damaged disk. Please quit",
    "now and try a different disk or a copy of your install disks.",
    "Cannot locate program:",
    "INSTALL is trying to run the external program shown above but",
    "cannot locate the program. Please quit now and check your install",
    "disks for this program and verify you are in the correct directory.",
    "Not enough free space on disk",
    "INSTALL needs the number of bytes shown in the upper right.",
    "Your current disk space is not sufficient for a full installation.",
    "Please quit now, free up some disk space, and run INSTALL again.",
    "Disk label does not match:",
    "The disk INSTALL is trying to access does not have the volume label",
    "that was expected. Please verify that the correct disk is in the ",
    "drive and press ENTER to try again, or press ESC to quit now.",
    "Compressed file error",
    "INSTALL has encountered an error with a compressed file that needs",
    "to be decompressed during the installation. Please quit now and",
    "verify that the files on your install disks have not been damaged.",
    "Out of memory",
    "INSTALL needs more memory than is currently available. This can",
    "occur if you are using memory-resident programs. Please quit now,",
    "try to free up some conventional memory, and run INSTALL again.",
    "Unrecognized Error",
    "INSTALL has encountered an error that cannot be handled. Please",
    "quit now, reboot your system, and run INSTALL again. If you",
    "continue to get this error, please contact us for help.",
    "Incompatible DOS version",
    "This product requires a version of DOS newer than what is currently",
    "installed on your system. Please quit now and either update your",
    "DOS version or contact us for other options.",
    "File already exists:",
    "INSTALL is trying to copy, create or extract this file from an archive",
    "file. It already exists in the destination location. If you choose",
    "NOT to overwrite, your installation may be incomplete.",
    "Printer error",
    "INSTALL cannot access your printer. Please make sure that you have",
    "selected the correct printer port and the printer is turned on and",
    "ready to print. Press ESC to cancel print.",
    "Directory already exists:",
    "INSTALL is trying to create this directory but it already exists.",
    "Press the Y key now to continue your installation, or press the",
    "ESC or N keys to quit.",
};

// Runs at compile time, which works because the table is constexpr and a string_view carries its
// length with it. It looks at lengths only: an empty entry passes, and so does a text that sits in
// the wrong slot.
constexpr bool all_fit() {
    for (std::string_view text : messages) {
        // The limit itself is allowed. The first line under "File already exists:" is exactly 70
        // characters long, so one more letter there stops the build. size() counts characters
        // after escapes are resolved and without the closing zero, so each \" in the FILES=30 line
        // counts as one.
        if (text.size() > message_text_size) return false;
    }
    return true;
}
// Turns an overlong text into a build error instead of something found when the message is shown.
// The compiler reports only this sentence and not the entry at fault, so after a failure look at
// the lines edited last.
static_assert(all_fit(), "a message line holds at most 70 characters");

}  // namespace

// Hands out the table by reference, so nothing is copied. The array and the literals its views
// point to have static storage, which keeps the reference and any view taken from it valid for the
// whole run. The array is const, so a caller that needs a changed text has to build its own copy.
const std::array<std::string_view, message_count>& standard_messages() {
    return messages;
}
