// receipt header
{"ticket":[
{"line":{"size":1,"text":[{"bold":"true","align":"center","length":40,"content":"TICKET"}]}},
{"line":{"text":[{"content":"Fecha: ${ticket.info.print_date()}"}]}},
#if ($ticket.customer.has_info)
{"line":{"text":[{"content":"Cliente: ${ticket.customer.print_name()}"}]}},
#end
#foreach ($line in $ticket.get_lines)
{"line":{"text":[{"length":30,"content":"${line.print_name()}"},
{"align":"right","length":10,"content":"${line.print_amount()}"}]}},
#end
{"line":{"size":1,"text":[{"bold":"true","content":"TOTAL"},
{"align":"right","length":34,"content":"${ticket.info.print_total()}"}]}}
]}
