// Copies a folder with Scripting.FileSystemObject's CopyFolder, for the benchmark.
// Usage: cscript //nologo copy_folder.js <source folder> <destination folder ending in \>
// A destination ending in a backslash receives the source as a subfolder of its own name.
var args = WScript.Arguments;
if (args.length != 2) {
    WScript.Echo("Usage: cscript //nologo copy_folder.js <source folder> <destination folder\\>");
    WScript.Quit(2);
}
try {
    var fso = new ActiveXObject("Scripting.FileSystemObject");
    fso.CopyFolder(args(0), args(1));
} catch (e) {
    WScript.Echo("CopyFolder failed: " + (e.message || e.description || "error " + (e.number & 0xFFFF)));
    WScript.Quit(1);
}
